// A file read and written at explicit offsets. Every call reports failure, so that a full disk
// (or a file size limit) turns into an error code instead of a damaged file that looks complete.
#pragma once
#include <cstddef>
#include <cstdint>

class RawFile {
 public:
  RawFile() = default;
  RawFile(const RawFile&) = delete;
  RawFile& operator=(const RawFile&) = delete;
  ~RawFile();  // closes without a verdict; call Close to learn whether it went well

  bool Create(const char* path);  // created or truncated, for reading and writing
  bool Open(const char* path);    // an existing file, for reading and writing
  bool IsOpen() const { return fd_ >= 0; }

  bool WriteAt(uint64_t offset, const uint8_t* data, size_t length);
  bool ReadAt(uint64_t offset, uint8_t* data, size_t length);  // all of length, or false
  bool Size(uint64_t* size) const;
  bool Truncate(uint64_t size);
  // Copies length bytes from one offset to another; the ranges may overlap.
  bool Move(uint64_t from, uint64_t to, uint64_t length);
  bool Close();

 private:
  int fd_ = -1;
};
