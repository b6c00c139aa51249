// Reads a track's chunks in order on a thread of its own, a few chunks ahead of the job, so that
// the drive keeps reading while the job scales and writes what was read before.
#pragma once
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// Reads count sectors from lba into buffer; false on a read error.
using ChunkReadFunction = std::function<bool(int32_t lba, uint32_t count, uint8_t* buffer)>;

// How many chunks of chunkBytes the read-ahead space holds; never fewer than two.
uint32_t ReadAheadDepth(size_t chunkBytes);

class ReadAhead {
 public:
  // Reads [start, start + length) in chunks of at most maxChunk sectors into the depth slots of
  // maxChunk sectors each at slots, which must outlive this object.
  ReadAhead(ChunkReadFunction read, int32_t start, uint32_t length, uint32_t maxChunk, uint8_t* slots, uint32_t depth);
  // Stops reading ahead and waits for a read in flight.
  ~ReadAhead();
  ReadAhead(const ReadAhead&) = delete;
  ReadAhead& operator=(const ReadAhead&) = delete;

  // The next chunk in track order once it is read; null when its read failed, and nothing after
  // a failed chunk is read. *sectors gets the chunk's length.
  uint8_t* Next(uint32_t* sectors);
  // Hands the chunk Next returned back for reading.
  void Release();

 private:
  struct Slot {
    uint32_t Sectors = 0;
    bool Ok = false;
  };
  void Run();
  uint32_t Batch() const;
  // Whether the reader may read the next chunk now (it ends a rest once enough slots are free).
  bool ReaderMayGo();
  // Whether the job, waiting with no chunk ready, may go on.
  bool ChunksReady() const;
  // Reads the chunk after the last one read into its slot, with the lock let go during the read.
  void ReadNextChunk(std::unique_lock<std::mutex>& lock);
  uint8_t* SlotBuffer(uint32_t index) const;

  const ChunkReadFunction read_;
  const int32_t start_;
  const uint32_t length_, maxChunk_, depth_;
  uint8_t* const slots_;
  std::vector<Slot> slotState_;
  uint32_t readPosition_ = 0;  // sectors of the track read or being read
  uint32_t head_ = 0;          // slot of the chunk Next returns
  uint32_t filled_ = 0;        // chunks read and not yet released
  bool failed_ = false;
  bool resting_ = false;  // the reader filled every slot and waits for a batch to be free
  bool stopping_ = false;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::thread worker_;
};
