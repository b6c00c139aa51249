// Drives an encoder library the way a program does (dlopen, dlsym, the call sequence), makes
// test audio, and asks ffprobe/ffmpeg what became of it.
#pragma once
#include <dlfcn.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "codecs/bladeenc_interface.h"
#include "output/include/brindleworth_plugin.h"
#include "platform/file_handles.h"
#include "tests/output/test_support.h"

struct EncoderLibrary {
  struct Close {
    void operator()(void* handle) const { dlclose(handle); }
  };
  std::unique_ptr<void, Close> handle;
  BE_INIT_STREAM init = nullptr;
  BE_ENCODE_CHUNK encode = nullptr;
  BE_DEINIT_STREAM deinit = nullptr;
  BE_CLOSE_STREAM close = nullptr;
  BE_WRITE_VBR_HEADER writeVbrHeader = nullptr;

  explicit EncoderLibrary(const std::string& path) : handle(dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL)) {
    if (!handle) return;
    init = reinterpret_cast<BE_INIT_STREAM>(dlsym(handle.get(), "beInitStream"));
    encode = reinterpret_cast<BE_ENCODE_CHUNK>(dlsym(handle.get(), "beEncodeChunk"));
    deinit = reinterpret_cast<BE_DEINIT_STREAM>(dlsym(handle.get(), "beDeinitStream"));
    close = reinterpret_cast<BE_CLOSE_STREAM>(dlsym(handle.get(), "beCloseStream"));
    writeVbrHeader = reinterpret_cast<BE_WRITE_VBR_HEADER>(dlsym(handle.get(), "beWriteVBRHeader"));
  }
  bool Complete() const { return init && encode && deinit && close; }
};

inline void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  UniqueFile file(std::fopen(path.c_str(), "wb"));
  if (file && !bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), file.get());
}

inline std::string ProgramLibrary(const char* name) { return std::string(BW_PROGRAM_DIR) + "/" + name; }

// Interleaved stereo test audio: a tone for the first half, then noise, so that a variable
// bitrate encoder has something to vary over.
inline std::vector<int16_t> TestAudio(uint32_t frames) {
  std::vector<int16_t> pcm(frames * 2);
  uint32_t noise = 12345;
  for (uint32_t i = 0; i < frames; ++i) {
    double t = i / 44100.0;
    if (i < frames / 2) {
      pcm[2 * i] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 440 * t));
      pcm[2 * i + 1] = static_cast<int16_t>(12000 * std::sin(2 * M_PI * 660 * t));
    } else {
      for (int c = 0; c < 2; ++c) {
        noise = noise * 1664525u + 1013904223u;
        pcm[2 * i + c] = static_cast<int16_t>(static_cast<int32_t>(noise >> 16) - 32768) / 3;
      }
    }
  }
  return pcm;
}

// Runs the whole call sequence over pcm (all channels interleaved) and writes prefix plus the
// encoded bytes to path. Returns the first result that is not BE_ERR_SUCCESSFUL.
inline uint32_t EncodeToFile(const EncoderLibrary& lib, const void* config, const std::vector<int16_t>& pcm,
                             const std::string& path, const std::vector<uint8_t>& prefix = {}) {
  uint32_t samples = 0, bufferBytes = 0, stream = 0;
  uint32_t result = lib.init(config, &samples, &bufferBytes, &stream);
  if (result != BE_ERR_SUCCESSFUL) return result;
  std::vector<uint8_t> buffer(bufferBytes);
  UniqueFile file(std::fopen(path.c_str(), "wb"));
  if (!prefix.empty()) std::fwrite(prefix.data(), 1, prefix.size(), file.get());
  for (size_t at = 0; at < pcm.size() && result == BE_ERR_SUCCESSFUL; at += samples) {
    uint32_t count = static_cast<uint32_t>(std::min<size_t>(samples, pcm.size() - at));
    uint32_t written = 0;
    result = lib.encode(stream, count, pcm.data() + at, buffer.data(), &written);
    std::fwrite(buffer.data(), 1, written, file.get());
  }
  uint32_t written = 0;
  if (result == BE_ERR_SUCCESSFUL) result = lib.deinit(stream, buffer.data(), &written);
  std::fwrite(buffer.data(), 1, written, file.get());
  uint32_t closed = lib.close(stream);
  return result != BE_ERR_SUCCESSFUL ? result : closed;
}

inline std::string Quoted(const std::string& path) { return "'" + path + "'"; }

// One field of ffprobe's description of the first audio stream ("codec_name", "channels", ...).
inline std::string ProbeStream(const std::string& path, const std::string& field) {
  std::string out = RunCommand("ffprobe -v error -select_streams a:0 -show_entries stream=" + field +
                               " -of default=nw=1:nk=1 " + Quoted(path));
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

// The sizes of the audio packets, in file order.
inline std::vector<int> PacketSizes(const std::string& path) {
  std::string out =
      RunCommand("ffprobe -v error -select_streams a:0 -show_entries packet=size -of csv=p=0 " + Quoted(path));
  std::vector<int> sizes;
  for (size_t at = 0; at < out.size();) {
    size_t end = out.find('\n', at);
    if (end == std::string::npos) end = out.size();
    if (end > at) sizes.push_back(std::stoi(out.substr(at, end - at)));
    at = end + 1;
  }
  return sizes;
}

struct Decoded {
  long frames = -1;    // stereo frames the decoder produced
  std::string errors;  // what ffmpeg reported at level "error"
};

// Decodes the whole file to 16-bit stereo with ffmpeg.
// inputFormat names the container where a file is too short for ffmpeg to recognise it (an ADTS
// stream of fewer than three frames).
inline Decoded DecodeWithFfmpeg(const TempDir& dir, const std::string& path, const std::string& inputFormat = "") {
  std::string pcm = dir / "decoded.pcm", errors = dir / "decode-errors.txt";
  int status = -1;
  RunCommand("ffmpeg -nostdin -v error -y " + (inputFormat.empty() ? "" : "-f " + inputFormat + " ") + "-i " +
                 Quoted(path) + " -f s16le -ac 2 " + Quoted(pcm) + " 2>" + Quoted(errors),
             &status);
  Decoded d;
  std::vector<uint8_t> err = ReadFile(errors);
  d.errors.assign(err.begin(), err.end());
  if (status != 0) d.errors += "ffmpeg exit status " + std::to_string(status);
  d.frames = static_cast<long>(ReadFile(pcm).size() / 4);
  return d;
}

// A job for track 3 ("03 Song" in dir) of `sectors` sectors, its texts in buffers of its own, as the
// engine fills one.
struct TestJob {
  char Title[512] = "Ærøskøbing “Song”", Artist[512] = "The Artist", Album[512] = "The Album", Year[512] = "",
       Comment[512] = "", Genre[512] = "Rock";

  OutputJob Make(const std::string& dir, uint32_t sectors) {
    OutputJob job{};
    job.Version = 1;
    std::snprintf(job.FullPath, sizeof job.FullPath, "%s/", dir.c_str());
    job.FileName = job.FullPath + std::strlen(job.FullPath);
    std::strcpy(job.FileName, "03 Song");
    job.TrackIndex = 2;
    job.DataBytes = sectors * 2352;
    job.Channels = 2;
    job.SampleRate = 44100;
    job.BitsPerSample = 16;
    job.Title = Title;
    job.Artist = Artist;
    job.Album = Album;
    job.Year = Year;
    job.Comment = Comment;
    job.Genre = Genre;
    job.ChannelMode = 1;
    job.Bitrate = 128;
    return job;
  }
};

// Open, Write TestAudio in chunks of `chunk` sectors, Close, as the engine does. Returns the sum of
// Write's results, or 0 when Open or Close failed; *pcmOut gets the audio.
inline uint32_t RipThrough(const OutputModule* m, OutputJob* job, uint32_t sectors, uint32_t chunk,
                           std::vector<int16_t>* pcmOut = nullptr) {
  if (!m->Open(job)) return 0;
  std::vector<int16_t> pcm = TestAudio(sectors * 588);
  uint32_t sum = 0;
  for (uint32_t at = 0; at < sectors; at += chunk)
    sum += m->Write(pcm.data() + at * 1176, std::min(chunk, sectors - at) * 2352);
  if (pcmOut) *pcmOut = pcm;
  return m->Close() ? sum : 0;
}

// Rips 3000 sectors through the module in a child process whose files may not grow past 64 KiB
// (SIGXFSZ ignored, so writes fail as on a full disk). Returns 0 when Close failed as it must,
// 1 when Close reported success, 2 when Open failed, -1 when the child crashed.
inline int CloseOnFullDisk(const OutputModule* m, OutputJob job) {
  pid_t child = fork();
  if (child < 0) return -1;
  if (child == 0) {
    signal(SIGXFSZ, SIG_IGN);
    rlimit limit{64 * 1024, 64 * 1024};
    setrlimit(RLIMIT_FSIZE, &limit);
    if (m->Open(&job) == 0) _exit(2);
    std::vector<int16_t> pcm = TestAudio(40 * 588);
    for (int chunk = 0; chunk < 75; ++chunk) m->Write(pcm.data(), 40 * 2352);
    _exit(m->Close() == 0 ? 0 : 1);
  }
  int status = -1;
  waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
