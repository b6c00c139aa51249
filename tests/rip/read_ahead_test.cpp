// The read-ahead thread: chunks in track order, nothing read after a failed read, and a reader
// that stops cleanly wherever the job leaves the track.
#include "rip/read_ahead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <vector>

#include "drive/read_methods.h"

namespace {

// A drive whose sector n holds the byte n % 251 throughout; failAt makes the read containing
// that sector fail. Records every request.
struct FakeDrive {
  int32_t FailAt = -1;
  std::mutex Mutex;
  std::vector<std::pair<int32_t, uint32_t>> Requests;

  ChunkReadFunction Reader() {
    return [this](int32_t lba, uint32_t count, uint8_t* buffer) {
      {
        std::lock_guard<std::mutex> lock(Mutex);
        Requests.push_back({lba, count});
      }
      for (uint32_t i = 0; i < count; ++i)
        std::fill_n(buffer + i * kSectorBytes, kSectorBytes, uint8_t((lba + i) % 251));
      return FailAt < lba || FailAt >= lba + int32_t(count);
    };
  }
};

}  // namespace

TEST(ReadAhead, DeliversEveryChunkOnceInTrackOrder) {
  struct Case {
    int32_t Start;
    uint32_t Length, MaxChunk, Depth;
  };
  for (const Case& c : {Case{150, 1000, 40, 11}, Case{0, 7, 3, 2}, Case{10, 5, 40, 4}, Case{3, 1, 1, 5}}) {
    SCOPED_TRACE(testing::Message() << "length " << c.Length << " chunk " << c.MaxChunk << " depth " << c.Depth);
    FakeDrive drive;
    std::vector<uint8_t> slots(size_t{c.Depth} * c.MaxChunk * kSectorBytes);
    std::vector<std::pair<int32_t, uint32_t>> expected;
    {
      ReadAhead reader(drive.Reader(), c.Start, c.Length, c.MaxChunk, slots.data(), c.Depth);
      for (uint32_t done = 0; done < c.Length;) {
        uint32_t sectors = 0;
        const uint8_t* chunk = reader.Next(&sectors);
        ASSERT_NE(chunk, nullptr);
        ASSERT_EQ(sectors, std::min(c.MaxChunk, c.Length - done));
        const int32_t lba = c.Start + int32_t(done);
        expected.push_back({lba, sectors});
        for (uint32_t i = 0; i < sectors; ++i)
          ASSERT_EQ(chunk[i * kSectorBytes + kSectorBytes - 1], uint8_t((lba + i) % 251));
        reader.Release();
        done += sectors;
      }
    }
    EXPECT_EQ(drive.Requests, expected);  // nothing beyond the track, nothing twice
  }
}

TEST(ReadAhead, NothingIsReadAfterAFailedChunk) {
  FakeDrive drive;
  drive.FailAt = 95;  // in the third chunk of 40
  std::vector<uint8_t> slots(8 * 40 * kSectorBytes);
  ReadAhead reader(drive.Reader(), 0, 400, 40, slots.data(), 8);
  uint32_t sectors = 0;
  for (int chunk = 0; chunk < 2; ++chunk) {
    ASSERT_NE(reader.Next(&sectors), nullptr);
    reader.Release();
  }
  EXPECT_EQ(reader.Next(&sectors), nullptr);
  EXPECT_EQ(sectors, 40u);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::lock_guard<std::mutex> lock(drive.Mutex);
  EXPECT_EQ(drive.Requests.size(), 3u);
}

TEST(ReadAhead, StopsReadingWhenTheJobLeavesTheTrack) {
  // A slow drive: the job takes one chunk and leaves (a cancel or a write error); the reader must
  // end after the read in flight, holding no more than its slots, and never touch freed memory.
  std::atomic<int> reads{0};
  auto slowRead = [&](int32_t, uint32_t, uint8_t* buffer) {
    buffer[0] = 1;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ++reads;
    return true;
  };
  {
    std::vector<uint8_t> slots(4 * 10 * kSectorBytes);
    ReadAhead reader(slowRead, 0, 100000, 10, slots.data(), 4);
    uint32_t sectors = 0;
    ASSERT_NE(reader.Next(&sectors), nullptr);
    reader.Release();
  }
  EXPECT_LE(reads.load(), 5);
}

TEST(ReadAhead, DepthKeepsAboutAMegabyteAndNeverFewerThanTwoSlots) {
  EXPECT_EQ(ReadAheadDepth(40 * kSectorBytes), 11u);
  EXPECT_EQ(ReadAheadDepth(1 * kSectorBytes), 445u);
  EXPECT_EQ(ReadAheadDepth(1000 * kSectorBytes), 2u);
  EXPECT_EQ(ReadAheadDepth(65535 * kSectorBytes), 2u);
}
