#include "output/modules/wma_module.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "codecs/common/utf16.h"
#include "codecs/wmaudsdk_interface.h"
#include "output/modules/module_library.h"
#include "output/modules/output_file.h"

namespace {

struct WmaTrack {
  LibraryHandle Library;
  WMAudioWriter *Writer = nullptr;
  int Error = 0;  // errno of a failed write, for Close to report
};
WmaTrack gWma;

void ReleaseWriter() {
  if (gWma.Writer) gWma.Writer->Operations->Release(gWma.Writer);
  gWma.Writer = nullptr;
}

void SetText(const char *name, const char *value) {
  if (!value || !value[0]) return;  // an empty cell gives no attribute
  std::u16string n = Utf8ToUtf16(name), v = Utf8ToUtf16(value);
  // The length counts bytes with the terminating zero and is 16-bit: longer
  // texts are cut.
  size_t units = std::min<size_t>(v.size() + 1, 32767);
  gWma.Writer->Operations->SetAttribute(gWma.Writer, reinterpret_cast<const uint16_t *>(n.c_str()), WMA_TYPE_STRING,
                                        v.c_str(), static_cast<uint16_t>(units * 2));
}

// The writer refused the job: nothing stays open, and the file it created is
// removed.
int32_t Refuse(const std::string &path) {
  ReleaseWriter();
  unlink(path.c_str());
  gWma = WmaTrack{};
  return 0;
}

}  // namespace

int32_t WmaOpen(OutputJob *job) {
  ReleaseWriter();
  gWma = WmaTrack{};
  gWma.Library = LoadModuleLibrary("wmaudsdk.dll");
  WMAUDIO_CREATE_WRITER create = nullptr;
  const size_t used = std::strlen(job->FullPath);
  if (!LookupEntry(gWma.Library, "WMAudioCreateWriter", &create) || used + 4 >= sizeof job->FullPath) {
    gWma = WmaTrack{};
    return 0;
  }
  std::memcpy(job->FullPath + used, ".wma", 5);
  std::u16string path = Utf8ToUtf16(job->FullPath);
  if (create(reinterpret_cast<const uint16_t *>(path.c_str()), &gWma.Writer) < 0) {
    gWma = WmaTrack{};
    return 0;
  }
  const WMA_WAVEFORMATEX input = {1, 2, job->SampleRate, job->SampleRate * 4, 4, 16, 0};
  const uint32_t channels = job->ChannelMode == BW_CHANNEL_MONO ? 1 : 2;
  const WMAudioWriterOperations *op = gWma.Writer->Operations;
  if (op->SetInputFormat(gWma.Writer, &input) < 0 ||
      op->SetOutputFormat(gWma.Writer, job->Bitrate * 1000u, job->SampleRate, channels, 0) < 0)
    return Refuse(job->FullPath);
  SetText("Title", job->Title);
  SetText("Author", job->Artist);
  SetText("Description", job->Comment);
  SetText("WM/AlbumTitle", job->Album);
  const TrackTexts track = TrackTextsOf(*job);
  SetText("WM/Year", track.FullDate().c_str());
  SetText("WM/Genre", job->Genre);
  SetText("WM/TrackNumber", std::to_string(track.Number).c_str());
  if (track.DiscNumber > 0) SetText("WM/PartOfSet", CountText(track.DiscNumber, track.DiscTotal).c_str());
  // The writer keeps one value per attribute: several (the ids of several artists) are joined.
  for (const TagField &field : track.Fields) {
    std::string joined;
    for (const std::string &value : field.Values) joined += (joined.empty() ? "" : "; ") + value;
    SetText(NamesOf(field.Key).Asf, joined.c_str());
  }
  return 1;
}

uint32_t WmaWrite(const void *pcm, uint32_t length) {
  if (!gWma.Writer) return 0;
  if (gWma.Writer->Operations->WriteSample(gWma.Writer, pcm, length) < 0) {
    gWma.Error = errno;
    ReleaseWriter();
    return 0;
  }
  return length;
}

int32_t WmaClose() {
  bool ok = gWma.Writer && gWma.Writer->Operations->Finish(gWma.Writer) >= 0;
  const int error = gWma.Error != 0 ? gWma.Error : errno;
  ReleaseWriter();
  gWma = WmaTrack{};
  if (!ok) errno = error != 0 ? error : EIO;  // why it failed, for the caller's message
  return ok ? 1 : 0;
}
