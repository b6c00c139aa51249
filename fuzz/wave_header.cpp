// WAVE files named by a sheet's FILE lines.
#include <fcntl.h>
#include <unistd.h>

#include "fuzz/fuzz_file.h"
#include "vdrive/wave_file.h"

// The input is written to a file and opened, so the header reader gets both a path and a
// descriptor, with the input's length as the size.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string path = WriteFuzzFile("track.wav", data, size);
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  WaveData wave;
  std::string error;
  ReadWaveHeader(path, fd, size, &wave, &error);
  close(fd);
  return 0;
}
