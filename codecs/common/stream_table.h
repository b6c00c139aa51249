// The open streams of one encoder library, by the 32-bit handles its callers hold.
#pragma once
#include <cstdint>
#include <memory>
#include <mutex>
#include <unordered_map>

template <class Stream>
struct StreamTable {
  std::mutex mutex;
  std::unordered_map<uint32_t, std::unique_ptr<Stream>> streams;
  uint32_t last = 0;
};

// Stores the stream and returns its handle (never 0), or 0 when every handle is taken.
template <class Stream>
uint32_t AddStream(StreamTable<Stream>& table, std::unique_ptr<Stream> stream) {
  std::lock_guard<std::mutex> lock(table.mutex);
  for (uint64_t tries = 0; tries < UINT32_MAX; ++tries) {
    uint32_t handle = ++table.last;
    if (handle != 0 && table.streams.find(handle) == table.streams.end()) {
      table.streams.emplace(handle, std::move(stream));
      return handle;
    }
  }
  return 0;
}

// The stream of a handle, or null for a handle that is not open.
template <class Stream>
Stream* FindStream(StreamTable<Stream>& table, uint32_t handle) {
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.streams.find(handle);
  return it == table.streams.end() ? nullptr : it->second.get();
}

// Releases the stream; false for a handle that is not open.
template <class Stream>
bool RemoveStream(StreamTable<Stream>& table, uint32_t handle) {
  std::unique_ptr<Stream> stream;  // destroyed after the lock is released
  std::lock_guard<std::mutex> lock(table.mutex);
  auto it = table.streams.find(handle);
  if (it == table.streams.end()) return false;
  stream = std::move(it->second);
  table.streams.erase(it);
  return true;
}
