/*
 * "FLAC (*.flac)": lossless FLAC files through libFLAC, with the track's texts
 * as Vorbis comments, the STREAMINFO MD5 of the audio and a seek table. Built
 * only against the public plug-in header. Setting: [FLAC] CompressionLevel in
 * plugins.ini, 0 to 8, default 5.
 */
#include <FLAC/metadata.h>
#include <FLAC/stream_encoder.h>
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>

#include "counted_file.h"
#include "plugin_support.h"

#define SEEK_POINT_SPACING (10 * 44100) /* one seek point per ten seconds, as the flac tool does */

static FLAC__StreamEncoder *gEncoder;
static FLAC__StreamMetadata *gMetadata[2];
static BwCountedFile gFile;
static FLAC__int32 *gSamples;
static size_t gSampleCapacity;

static FLAC__StreamEncoderWriteStatus WriteBytes(const FLAC__StreamEncoder *e, const FLAC__byte buffer[], size_t bytes,
                                                 uint32_t samples, uint32_t frame, void *client) {
  (void)e, (void)samples, (void)frame, (void)client;
  return BwWriteCounted(&gFile, buffer, bytes) ? FLAC__STREAM_ENCODER_WRITE_STATUS_OK
                                               : FLAC__STREAM_ENCODER_WRITE_STATUS_FATAL_ERROR;
}

/* libFLAC seeks back at the end to fill in STREAMINFO (length, MD5) and the
 * seek table. */
static FLAC__StreamEncoderSeekStatus SeekTo(const FLAC__StreamEncoder *e, FLAC__uint64 offset, void *client) {
  (void)e, (void)client;
  if (fflush(gFile.File) != 0 || fseeko(gFile.File, (off_t)offset, SEEK_SET) != 0) {
    gFile.Failed = 1;
    return FLAC__STREAM_ENCODER_SEEK_STATUS_ERROR;
  }
  return FLAC__STREAM_ENCODER_SEEK_STATUS_OK;
}

static FLAC__StreamEncoderTellStatus Tell(const FLAC__StreamEncoder *e, FLAC__uint64 *offset, void *client) {
  off_t at = ftello(gFile.File);
  (void)e, (void)client;
  if (at < 0) return FLAC__STREAM_ENCODER_TELL_STATUS_ERROR;
  *offset = (FLAC__uint64)at;
  return FLAC__STREAM_ENCODER_TELL_STATUS_OK;
}

static int AddComment(void *context, const char *name, const char *value) {
  FLAC__StreamMetadata_VorbisComment_Entry entry;
  if (!FLAC__metadata_object_vorbiscomment_entry_from_name_value_pair(&entry, name, value)) return 0;
  return FLAC__metadata_object_vorbiscomment_append_comment((FLAC__StreamMetadata *)context, entry, false);
}

static void Release(void) {
  int i;
  if (gEncoder) FLAC__stream_encoder_delete(gEncoder);
  gEncoder = NULL;
  for (i = 0; i < 2; ++i) {
    if (gMetadata[i]) FLAC__metadata_object_delete(gMetadata[i]);
    gMetadata[i] = NULL;
  }
  free(gSamples);
  gSamples = NULL;
  gSampleCapacity = 0;
}

static int BuildMetadata(const OutputJob *job, FLAC__uint64 totalSamples) {
  gMetadata[0] = FLAC__metadata_object_new(FLAC__METADATA_TYPE_VORBIS_COMMENT);
  gMetadata[1] = FLAC__metadata_object_new(FLAC__METADATA_TYPE_SEEKTABLE);
  if (!gMetadata[0] || !gMetadata[1] || !BwPluginComments(job, AddComment, gMetadata[0])) return 0;
  return totalSamples == 0 || FLAC__metadata_object_seektable_template_append_spaced_points_by_samples(
                                  gMetadata[1], SEEK_POINT_SPACING, totalSamples);
}

static int32_t FlacOpen(OutputJob *job) {
  long level = BwPluginSettingInt("FLAC", "CompressionLevel", 5);
  FLAC__uint64 totalSamples = job->DataBytes / 4u;
  FLAC__StreamEncoderInitStatus status;
  Release();
  BwCloseCounted(&gFile);
  if (level < 0 || level > 8) {
    BwPluginReportFailure("FLAC: CompressionLevel in plugins.ini must be 0 to 8");
    return 0;
  }
  if (job->Channels != 2 || job->BitsPerSample != 16) return 0;
  if (!BwPluginAppendExtension(job, ".flac")) return 0;
  gEncoder = FLAC__stream_encoder_new();
  if (!gEncoder || !BuildMetadata(job, totalSamples)) {
    /* libFLAC takes only UTF-8 comments; anything else is the caller's text, not a missing file. */
    BwPluginReportFailure("FLAC: the track's texts could not be stored (are they UTF-8?)");
    Release();
    return 0;
  }
  FLAC__stream_encoder_set_channels(gEncoder, job->Channels);
  FLAC__stream_encoder_set_bits_per_sample(gEncoder, job->BitsPerSample);
  FLAC__stream_encoder_set_sample_rate(gEncoder, job->SampleRate);
  FLAC__stream_encoder_set_compression_level(gEncoder, (uint32_t)level);
  FLAC__stream_encoder_set_total_samples_estimate(gEncoder, totalSamples);
  FLAC__stream_encoder_set_metadata(gEncoder, gMetadata, 2);
  if (!BwOpenCounted(&gFile, job->FullPath)) {
    Release();
    return 0; /* errno says why */
  }
  status = FLAC__stream_encoder_init_stream(gEncoder, WriteBytes, SeekTo, Tell, NULL, NULL);
  if (status != FLAC__STREAM_ENCODER_INIT_STATUS_OK) {
    char reason[160];
    snprintf(reason, sizeof reason, "FLAC: the encoder did not start (%s)",
             FLAC__StreamEncoderInitStatusString[status]);
    BwPluginReportFailure(reason);
    Release();
    BwCloseCounted(&gFile);
    return 0;
  }
  return 1;
}

/* Returns the bytes that reached the file since the last call; the first call
   also counts the header written at Open, so a track shorter than one FLAC
   block never reports 0. */
static uint32_t FlacWrite(const void *pcm, uint32_t length) {
  const unsigned char *bytes = (const unsigned char *)pcm;
  size_t count = length / 2u, i;
  if (!gEncoder) return 0;
  if (count > gSampleCapacity) {
    FLAC__int32 *grown = (FLAC__int32 *)realloc(gSamples, count * sizeof *grown);
    if (!grown) return 0;
    gSamples = grown;
    gSampleCapacity = count;
  }
  for (i = 0; i < count; ++i) gSamples[i] = (int16_t)(bytes[2 * i] | bytes[2 * i + 1] << 8);
  if (!FLAC__stream_encoder_process_interleaved(gEncoder, gSamples, (uint32_t)(count / 2))) return 0;
  return BwTakeWritten(&gFile);
}

static int32_t FlacClose(void) {
  int ok, error;
  if (!gEncoder) return 0;
  ok = FLAC__stream_encoder_finish(gEncoder);
  ok = BwCloseCounted(&gFile) && ok;
  error = errno; /* why it failed, past the clean-up */
  Release();
  errno = error;
  return ok;
}

static OutputModule gModule = {1,    BW_PLUGIN_VERSION, "FLAC (*.flac)", {0, 0, 0}, 0, NULL, 0, 0,
                               NULL, FlacOpen,          FlacWrite,       FlacClose};

__attribute__((visibility("default"))) OutputModule *BrindleworthGetOutModule(void) { return &gModule; }
__attribute__((visibility("default"))) void BrindleworthSetHost(const BrindleworthHost *host) { BwPluginSetHost(host); }
