// Drives libmacdll.so the way a program does (dlopen, dlsym, the call sequence), makes test
// audio, and asks ffmpeg what became of a file.
#pragma once
#include <dlfcn.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "codecs/macdll_interface.h"
#include "tests/output/test_support.h"

// The library is loaded with RTLD_NOW, so unresolved symbols fail at dlopen. A pointer stays null
// if its lookup fails, and Complete requires all seven. The handle is closed when the object goes,
// after which none of the pointers may be called.
struct MacLibrary {
  struct Close {
    // unique_ptr calls this deleter only for a non-null handle, so a failed dlopen is never
    // closed.
    void operator()(void* handle) const { dlclose(handle); }
  };
  std::unique_ptr<void, Close> handle;
  MAC_GET_INTERFACE_COMPATIBILITY compatibility = nullptr;
  MAC_COMPRESS_CREATE create = nullptr;
  MAC_COMPRESS_DESTROY destroy = nullptr;
  MAC_COMPRESS_START start = nullptr;
  MAC_COMPRESS_ADD_DATA addData = nullptr;
  MAC_COMPRESS_FINISH finish = nullptr;
  MAC_TAG_FILE_SIMPLE tag = nullptr;

  MacLibrary() : handle(dlopen((std::string(BW_PROGRAM_DIR) + "/libmacdll.so").c_str(), RTLD_NOW | RTLD_LOCAL)) {
    // If dlopen failed, every pointer stays null and Complete() is false; dlerror() holds the
    // reason.
    if (!handle) return;
    void* h = handle.get();
    compatibility = reinterpret_cast<MAC_GET_INTERFACE_COMPATIBILITY>(dlsym(h, "GetInterfaceCompatibility"));
    create = reinterpret_cast<MAC_COMPRESS_CREATE>(dlsym(h, "c_APECompress_Create"));
    destroy = reinterpret_cast<MAC_COMPRESS_DESTROY>(dlsym(h, "c_APECompress_Destroy"));
    start = reinterpret_cast<MAC_COMPRESS_START>(dlsym(h, "c_APECompress_Start"));
    addData = reinterpret_cast<MAC_COMPRESS_ADD_DATA>(dlsym(h, "c_APECompress_AddData"));
    finish = reinterpret_cast<MAC_COMPRESS_FINISH>(dlsym(h, "c_APECompress_Finish"));
    tag = reinterpret_cast<MAC_TAG_FILE_SIMPLE>(dlsym(h, "TagFileSimple"));
  }
  bool Complete() const { return compatibility && create && destroy && start && addData && finish && tag; }
};

// Builds 16-bit PCM (tag 1). For example, 2 channels at 44100 Hz give a block align of 4 and
// 176400 bytes per second.
inline WAVEFORMATEX PcmFormat(uint16_t channels, uint32_t rate = 44100) {
  WAVEFORMATEX f{};
  f.wFormatTag = 1;
  f.nChannels = channels;
  f.nSamplesPerSec = rate;
  f.wBitsPerSample = 16;
  f.nBlockAlign = static_cast<uint16_t>(2 * channels);
  f.nAvgBytesPerSec = f.nBlockAlign * rate;
  return f;
}

// Writes each sample little-endian, low byte first; for example -2 (0xFFFE) becomes FE FF.
inline std::vector<uint8_t> PcmBytes(const std::vector<int16_t>& samples) {
  std::vector<uint8_t> bytes(samples.size() * 2);
  for (size_t i = 0; i < samples.size(); ++i) {
    bytes[2 * i] = static_cast<uint8_t>(samples[i]);
    // The cast to uint16_t comes before the shift, so a negative sample yields its high byte
    // without sign extension.
    bytes[2 * i + 1] = static_cast<uint8_t>(static_cast<uint16_t>(samples[i]) >> 8);
  }
  return bytes;
}

// These defaults give a normal-level stereo encode, with the exact size announced and all PCM in
// one AddData call.
struct Encoding {
  int level = MAC_COMPRESSION_NORMAL;
  uint16_t channels = 2;
  int maxAudioBytes = -2;  // -2: announce the exact size
  size_t chunk = 0;        // bytes per AddData; 0: everything at once
};

// Runs Create, Start, AddData (in chunks), Finish and Destroy; returns the first error.
inline int EncodeFile(const MacLibrary& lib, const std::string& path, const std::vector<uint8_t>& pcm,
                      const Encoding& e = {}) {
  // -1 is returned if create fails without storing an error.
  int error = -1;
  APE_COMPRESS_HANDLE h = lib.create(&error);
  if (!h) return error;
  WAVEFORMATEX format = PcmFormat(e.channels);
  // -2 is replaced by the PCM's byte count; any other value, including 0 or a wrong size, is
  // passed to Start unchanged.
  int announced = e.maxAudioBytes == -2 ? static_cast<int>(pcm.size()) : e.maxAudioBytes;
  int result = lib.start(h, path.c_str(), &format, announced, e.level, nullptr, -1);
  // A chunk of 0 means the whole buffer; the max with 1 keeps the step nonzero even for empty PCM.
  size_t chunk = e.chunk ? e.chunk : std::max<size_t>(pcm.size(), 1);
  // The loop stops at the first failing call, and the last chunk is cut to the bytes that remain.
  for (size_t at = 0; result == MAC_ERROR_SUCCESS && at < pcm.size(); at += chunk)
    result = lib.addData(h, pcm.data() + at, static_cast<int>(std::min(chunk, pcm.size() - at)));
  // Finish runs only if every earlier call succeeded, while Destroy always runs; the first error
  // is the one returned.
  if (result == MAC_ERROR_SUCCESS) result = lib.finish(h, nullptr, 0, 0);
  lib.destroy(h);
  return result;
}

// Wraps a path in single quotes for the shell commands built below.
inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

struct ApeDecode {
  std::vector<uint8_t> pcm;
  std::string errors;  // ffmpeg's complaints, CRC mismatches included, and its exit status
};

// Decodes with ffmpeg's own decoder, with every frame's CRC checked.
inline ApeDecode DecodeApe(const TempDir& dir, const std::string& path) {
  // Both output names are fixed inside dir, and -y lets a later call overwrite them.
  std::string pcm = dir / "decoded.pcm", errors = dir / "decode-errors.txt";
  int status = -1;
  // crccheck+explode makes ffmpeg stop with an error on a CRC mismatch. Its stderr goes to the
  // errors file, and the PCM is written as raw s16le.
  RunCommand("ffmpeg -nostdin -v error -y -err_detect crccheck+explode -i " + Quoted(path) + " -f s16le " +
                 Quoted(pcm) + " 2>" + Quoted(errors),
             &status);
  ApeDecode d;
  d.pcm = ReadFile(pcm);
  std::vector<uint8_t> err = ReadFile(errors);
  d.errors.assign(err.begin(), err.end());
  // A nonzero exit status is appended, so an empty errors string means both silence and success.
  if (status != 0) d.errors += "ffmpeg exit status " + std::to_string(status);
  return d;
}
