/*
 * Fills the table of services handed to plug-ins: the track count set by SetPlugInTrackCount,
 * settings read from plugins.ini, the track's further Vorbis comments one at a time, and a way to
 * report why a call fails. The table is one static object, so every plug-in receives the same
 * pointer.
 */
#include "output/modules/plugin_host.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <string>

#include "output/modules/module_failure.h"
#include "output/modules/output_file.h"
#include "platform/ini_file.h"
#include "platform/paths.h"
#include "platform/text_util.h"
#include "tags/vorbis_comments.h"

namespace {

std::atomic<uint32_t> gTrackCount{0};

uint32_t GetTrackCount() { return gTrackCount.load(); }

// Rereads plugins.ini on every call. On any miss it returns 0 with buffer emptied, as long as
// buffer has room.
int32_t GetSetting(const char *section, const char *key, char *buffer, uint32_t size) {
  if (!buffer || size == 0) return 0;
  buffer[0] = '\0';
  if (!section || !key) return 0;
  IniFile ini;
  LoadIniFile(ConfigFilePath("plugins.ini"), &ini);
  if (!FindIniValue(ini, section, key)) return 0;
  std::string value = IniString(ini, section, key, "", size);
  std::memcpy(buffer, value.c_str(), value.size() + 1);
  return 1;
}

void CopyCut(const std::string &text, char *buffer, uint32_t size) {
  // Cuts the text to size - 1 bytes and terminates it. Callers check first that size is not 0.
  const size_t length = std::min<size_t>(text.size(), size - 1);
  std::memcpy(buffer, text.data(), length);
  buffer[length] = '\0';
}

int32_t GetTrackComment(const OutputJob *job, uint32_t index, char *name, uint32_t nameSize, char *value,
                        uint32_t valueSize) {
  if (!job || !name || !value || nameSize == 0 || valueSize == 0) return 0;
  // The comment list is rebuilt on each call, so a plug-in walking index 0, 1, 2 gets consistent
  // entries only while the job is unchanged.
  const std::vector<VorbisComment> comments = FurtherVorbisComments(TrackTextsOf(*job));
  if (index >= comments.size()) return 0;
  CopyCut(comments[index].first, name, nameSize);
  CopyCut(comments[index].second, value, valueSize);
  return 1;
}

void ReportFailure(const char *reason) {
  // A null or empty reason is ignored; others are flattened to one line.
  if (reason && *reason) SetModuleFailureDetail({OneLine(reason)});
}

// The table's own size comes first, so a plug-in can tell which later fields this host's table
// reaches.
const BrindleworthHost kHost = {sizeof(BrindleworthHost), 0, GetTrackCount, GetSetting, GetTrackComment, ReportFailure};

}  // namespace

// The same address on every call; it stays valid for the program's run.
const BrindleworthHost *PlugInHost() { return &kHost; }

void SetPlugInTrackCount(uint32_t count) { gTrackCount.store(count); }
