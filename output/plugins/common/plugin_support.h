/*
 * What the FLAC and Opus plug-ins share, written only against the public
 * plug-in header: the host table, integer settings, the extension, and the
 * track's texts as Vorbis comments.
 */
#ifndef BW_PLUGIN_SUPPORT_H
#define BW_PLUGIN_SUPPORT_H

#include "brindleworth_plugin.h"

/* Keeps the host table for the calls below; exported by each plug-in as
 * BrindleworthSetHost. */
void BwPluginSetHost(const BrindleworthHost *host);

/* The integer setting key of section, or fallback when there is no host, no
   such key, or the value is not a whole decimal number. */
long BwPluginSettingInt(const char *section, const char *key, long fallback);

/* Tells the host why the call about to return 0 fails (see ReportFailure); a
 * host without the service is told nothing. */
void BwPluginReportFailure(const char *reason);

/* Appends extension (".flac") at job->FileName in place. 0 when the path would
 * not fit. */
int BwPluginAppendExtension(OutputJob *job, const char *extension);

/* Calls add once per non-empty comment of the track, in this order: TITLE,
   ARTIST, ALBUM, DATE, GENRE, COMMENT, TRACKNUMBER, TRACKTOTAL (the last only
   when the host knows the disc's track count), then the host's further
   comments (disc number, album artist, MusicBrainz ids, ...) when it offers
   them. The values are UTF-8. Returns 0 as soon as add returns 0. */
typedef int (*BwCommentFn)(void *context, const char *name, const char *value);
int BwPluginComments(const OutputJob *job, BwCommentFn add, void *context);

#endif
