#include "rip/read_ahead.h"

#include <algorithm>
#include <system_error>
#include <utility>

#include "drive/read_methods.h"

namespace {
constexpr size_t kReadAheadBytes = 1 << 20;
}  // namespace

uint32_t ReadAheadDepth(size_t chunkBytes) {
  return static_cast<uint32_t>(std::max<size_t>(2, kReadAheadBytes / std::max<size_t>(chunkBytes, 1)));
}

ReadAhead::ReadAhead(ChunkReadFunction read, int32_t start, uint32_t length, uint32_t maxChunk, uint8_t* slots,
                     uint32_t depth)
    : read_(std::move(read)),
      start_(start),
      length_(length),
      maxChunk_(maxChunk),
      depth_(depth),
      slots_(slots),
      slotState_(depth) {
  try {
    worker_ = std::thread(&ReadAhead::Run, this);
  } catch (const std::system_error&) {
    // Without a thread of its own every chunk is read when Next asks for it.
  }
}

ReadAhead::~ReadAhead() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (worker_.joinable()) worker_.join();
}

uint8_t* ReadAhead::SlotBuffer(uint32_t index) const { return slots_ + size_t{index} * maxChunk_ * kSectorBytes; }

void ReadAhead::ReadNextChunk(std::unique_lock<std::mutex>& lock) {
  // Releasing a chunk moves head_ and filled_ together, so this slot stays the one being read.
  const uint32_t index = (head_ + filled_) % depth_;
  const uint32_t count = std::min(maxChunk_, length_ - readPosition_);
  const int32_t lba = start_ + static_cast<int32_t>(readPosition_);
  lock.unlock();
  const bool ok = read_(lba, count, SlotBuffer(index));
  lock.lock();
  slotState_[index] = Slot{count, ok};
  readPosition_ += count;
  failed_ = !ok;
  ++filled_;
}

// The two threads hand chunks over in batches of half the slots, so that neither wakes the other
// for every chunk: a full ring lets the reader rest until half of it is free again, and an empty
// one lets the job rest until half of it is read (or the track is read or a read failed).
uint32_t ReadAhead::Batch() const { return std::max<uint32_t>(1, depth_ / 2); }

bool ReadAhead::ReaderMayGo() {
  if (failed_ || readPosition_ >= length_) return false;
  if (resting_ && filled_ > depth_ - Batch()) return false;
  resting_ = false;
  return filled_ < depth_;
}

bool ReadAhead::ChunksReady() const {
  return filled_ >= Batch() || (filled_ > 0 && (failed_ || readPosition_ >= length_));
}

void ReadAhead::Run() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || ReaderMayGo(); });
    if (stopping_) return;
    ReadNextChunk(lock);
    if (filled_ == depth_) resting_ = true;
    // The job waits only with no chunk ready; this is the moment its wait can end.
    if (filled_ == Batch() || failed_ || readPosition_ >= length_) wake_.notify_all();
  }
}

uint8_t* ReadAhead::Next(uint32_t* sectors) {
  std::unique_lock<std::mutex> lock(mutex_);
  if (!worker_.joinable() && filled_ == 0) ReadNextChunk(lock);
  if (filled_ == 0) wake_.wait(lock, [this] { return ChunksReady(); });
  const Slot& slot = slotState_[head_];
  *sectors = slot.Sectors;
  return slot.Ok ? SlotBuffer(head_) : nullptr;
}

void ReadAhead::Release() {
  bool wakeReader;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    head_ = (head_ + 1) % depth_;
    --filled_;
    wakeReader = resting_ && filled_ == depth_ - Batch();
  }
  if (wakeReader) wake_.notify_all();
}
