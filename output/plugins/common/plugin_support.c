/*
 * Keeps the host table a plug-in is given and wraps its services. BW_HOST_HAS checks that a field
 * lies within the table's StructSize and is set, so a shorter table or a missing host falls back.
 * It also appends the file extension and feeds the track's texts to a callback as Vorbis comments.
 */
#include "plugin_support.h"

#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

static const BrindleworthHost *gHost;

/* Stored for the later calls; until it is called, every host service counts as absent. */
void BwPluginSetHost(const BrindleworthHost *host) { gHost = host; }

/* A field of the host table is there only when the program's table reaches past
 * it. */
#define BW_HOST_HAS(field) \
  (gHost && gHost->StructSize >= offsetof(BrindleworthHost, field) + sizeof gHost->field && gHost->field)

long BwPluginSettingInt(const char *section, const char *key, long fallback) {
  char text[32];
  char *end;
  long value;
  /* The value must fit in 32 bytes; an empty value gives fallback too. */
  if (!BW_HOST_HAS(GetSetting) || !gHost->GetSetting(section, key, text, sizeof text) || !text[0]) return fallback;
  errno = 0;
  value = strtol(text, &end, 10);
  /* The whole text must be a decimal number: "12" gives 12, while "12k" or an out-of-range value
     gives fallback. */
  return errno == 0 && *end == '\0' ? value : fallback;
}

void BwPluginReportFailure(const char *reason) {
  if (BW_HOST_HAS(ReportFailure)) gHost->ReportFailure(reason);
}

int BwPluginAppendExtension(OutputJob *job, const char *extension) {
  size_t used = strlen(job->FullPath);
  size_t extra = strlen(extension);
  if (used + extra >= sizeof job->FullPath) return 0;
  memcpy(job->FullPath + used, extension, extra + 1);
  return 1;
}

int BwPluginComments(const OutputJob *job, BwCommentFn add, void *context) {
  const char *names[] = {"TITLE", "ARTIST", "ALBUM", "DATE", "GENRE", "COMMENT"};
  const char *values[] = {job->Title, job->Artist, job->Album, job->Year, job->Genre, job->Comment};
  char number[12];
  size_t i;
  for (i = 0; i < sizeof names / sizeof names[0]; ++i)
    if (values[i] && values[i][0] && !add(context, names[i], values[i])) return 0;
  /* The number is 1-based, so TrackIndex 0 becomes "1". */
  snprintf(number, sizeof number, "%u", job->TrackIndex + 1u);
  if (!add(context, "TRACKNUMBER", number)) return 0;
  /* A count of 0 means the count is unknown, so TRACKTOTAL is left out. */
  if (BW_HOST_HAS(GetTrackCount) && gHost->GetTrackCount() > 0) {
    snprintf(number, sizeof number, "%u", gHost->GetTrackCount());
    if (!add(context, "TRACKTOTAL", number)) return 0;
  }
  if (BW_HOST_HAS(GetTrackComment)) {
    char name[64], value[2048];
    uint32_t index;
    /* Asks for index 0, 1, 2 and so on until the host returns 0, past its last comment. Names
       longer than 63 bytes and values longer than 2047 bytes are cut by the host. */
    for (index = 0; gHost->GetTrackComment(job, index, name, sizeof name, value, sizeof value); ++index)
      if (!add(context, name, value)) return 0;
  }
  return 1;
}
