/*
 * An example output-module plug-in: writes Sun/NeXT audio files (".au": a 24-byte big-endian
 * header, then big-endian 16-bit linear PCM). It is written only against the public header, in
 * plain C, as a third party would write one. Copy the built library into the program folder to
 * make it appear in the list of output formats.
 */
#include <stdio.h>
#include <string.h>

#include "brindleworth_plugin.h"

static FILE* gFile;

static void PutBig32(unsigned char* p, uint32_t v) {
  p[0] = (unsigned char)(v >> 24);
  p[1] = (unsigned char)(v >> 16);
  p[2] = (unsigned char)(v >> 8);
  p[3] = (unsigned char)v;
}

static int32_t AuOpen(OutputJob* job) {
  static const char kExtension[] = ".au";
  size_t used = strlen(job->FullPath);
  unsigned char header[24];
  if (used + sizeof kExtension > sizeof job->FullPath) return 0;
  memcpy(job->FullPath + used, kExtension, sizeof kExtension);
  gFile = fopen(job->FullPath, "wb");
  if (!gFile) return 0;
  memcpy(header, ".snd", 4);
  PutBig32(header + 4, sizeof header);
  PutBig32(header + 8, job->DataBytes);
  PutBig32(header + 12, 3); /* 16-bit linear PCM */
  PutBig32(header + 16, job->SampleRate);
  PutBig32(header + 20, job->Channels);
  return fwrite(header, 1, sizeof header, gFile) == sizeof header;
}

static uint32_t AuWrite(const void* pcm, uint32_t length) {
  const unsigned char* in = (const unsigned char*)pcm;
  unsigned char swapped[4096];
  uint32_t done = 0;
  while (done < length) {
    uint32_t n = length - done < sizeof swapped ? length - done : (uint32_t)sizeof swapped;
    uint32_t i;
    for (i = 0; i + 1 < n; i += 2) {
      swapped[i] = in[done + i + 1];
      swapped[i + 1] = in[done + i];
    }
    if (fwrite(swapped, 1, n, gFile) != n) break;
    done += n;
  }
  return done;
}

static int32_t AuClose(void) {
  int ok = fclose(gFile) == 0;
  gFile = NULL;
  return ok;
}

static OutputModule gModule = {
    1, BW_PLUGIN_VERSION, "Sun/NeXT Audio (*.au)", {0, 0, 0}, 0, NULL, 0, 0, NULL, AuOpen, AuWrite, AuClose};

__attribute__((visibility("default"))) OutputModule* BrindleworthGetOutModule(void) { return &gModule; }
