// A track's PCM kept aside between reading and writing: normalisation scales a track by the peak of
// the audio its file will hold, which is known only once the last read of the track is done.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

class TrackSpool {
 public:
  TrackSpool() = default;
  TrackSpool(const TrackSpool&) = delete;
  TrackSpool& operator=(const TrackSpool&) = delete;
  ~TrackSpool();
  // An unnamed temporary file in folder (on the output's file system, gone when closed or when the
  // process dies), or in the system's temporary folder where folder cannot hold one. False, with
  // errno, when neither can be made.
  bool Open(const std::string& folder);
  bool Write(const uint8_t* data, size_t bytes);
  // Back to the start, for reading what was written.
  bool Rewind();
  // Reads exactly bytes; false at a short read or an error.
  bool Read(uint8_t* data, size_t bytes);

 private:
  int fd_ = -1;
};
