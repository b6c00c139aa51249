/*
 * "Opus (*.opus)": Ogg Opus files through libopusenc, variable bitrate, with
 * the track's texts as Vorbis comments. libopusenc records the pre-skip and
 * trims the last page's granule position, so a decoder gives back exactly the
 * track's samples. The encoder runs as opusenc runs it: unconstrained VBR
 * (libopus's default holds each frame near the target, which costs quality on
 * hard passages) and the input's 16 bits as the signal's depth. Built only against the public plug-in header. Setting:
 * [Opus] Bitrate in plugins.ini, kbit/s for both channels, 6 to 510, default
 * 160.
 */
#include <opus/opusenc.h>

#include "counted_file.h"
#include "plugin_support.h"

static OggOpusEnc *gEncoder;
static BwCountedFile gFile;

static int WritePage(void *user, const unsigned char *data, opus_int32 length) {
  (void)user;
  return BwWriteCounted(&gFile, data, (size_t)length) ? 0 : 1;
}

/* The file is closed by Close, where a failed final flush can still be
 * reported. */
static int EndStream(void *user) {
  (void)user;
  return 0;
}

static const OpusEncCallbacks kCallbacks = {WritePage, EndStream};

static int AddComment(void *context, const char *name, const char *value) {
  return ope_comments_add((OggOpusComments *)context, name, value) == OPE_OK;
}

static void Release(void) {
  if (gEncoder) ope_encoder_destroy(gEncoder);
  gEncoder = NULL;
}

static int32_t OpusOpen(OutputJob *job) {
  long kbps = BwPluginSettingInt("Opus", "Bitrate", 160);
  OggOpusComments *comments;
  int error = OPE_OK, ok;
  Release();
  BwCloseCounted(&gFile);
  if (kbps < 6 || kbps > 510 || job->Channels != 2 || job->BitsPerSample != 16) return 0;
  if (!BwPluginAppendExtension(job, ".opus")) return 0;
  comments = ope_comments_create();
  if (!comments) return 0;
  ok = BwPluginComments(job, AddComment, comments) && BwOpenCounted(&gFile, job->FullPath);
  if (ok)
    gEncoder = ope_encoder_create_callbacks(&kCallbacks, NULL, comments, (opus_int32)job->SampleRate, job->Channels, 0,
                                            &error);
  ope_comments_destroy(comments); /* the encoder keeps its own copy */
  ok = ok && gEncoder && error == OPE_OK && ope_encoder_ctl(gEncoder, OPUS_SET_BITRATE(kbps * 1000)) == OPE_OK &&
       ope_encoder_ctl(gEncoder, OPUS_SET_VBR(1)) == OPE_OK &&
       ope_encoder_ctl(gEncoder, OPUS_SET_VBR_CONSTRAINT(0)) == OPE_OK &&
       ope_encoder_ctl(gEncoder, OPUS_SET_LSB_DEPTH(job->BitsPerSample)) == OPE_OK &&
       ope_encoder_flush_header(gEncoder) == OPE_OK;
  if (!ok) {
    Release();
    BwCloseCounted(&gFile);
  }
  return ok;
}

/* Returns the bytes that reached the file since the last call; the first call
   also counts the headers written at Open, so a short track never reports 0. */
static uint32_t OpusWrite(const void *pcm, uint32_t length) {
  if (!gEncoder) return 0;
  if (ope_encoder_write(gEncoder, (const opus_int16 *)pcm, (int)(length / 4u)) != OPE_OK) return 0;
  return BwTakeWritten(&gFile);
}

static int32_t OpusClose(void) {
  int ok;
  if (!gEncoder) return 0;
  ok = ope_encoder_drain(gEncoder) == OPE_OK;
  Release();
  return BwCloseCounted(&gFile) && ok;
}

static OutputModule gModule = {1,    BW_PLUGIN_VERSION, "Opus (*.opus)", {0, 0, 0}, 0, NULL, 0, 0,
                               NULL, OpusOpen,          OpusWrite,       OpusClose};

__attribute__((visibility("default"))) OutputModule *BrindleworthGetOutModule(void) { return &gModule; }
__attribute__((visibility("default"))) void BrindleworthSetHost(const BrindleworthHost *host) { BwPluginSetHost(host); }
