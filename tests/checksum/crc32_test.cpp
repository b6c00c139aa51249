/*
 * These tests check CrcUpdate against the standard CRC-32 check value, against incremental updates
 * and against a null buffer. They also check that FileCrc covers a whole file from byte 0,
 * whatever the descriptor's position, and that it reports a read failure instead of a checksum.
 */
#include "checksum/crc32.h"

#include <fcntl.h>

#include <cstring>

#include "checksum_fixture.h"
#include "platform/file_handles.h"

TEST(Crc32, CheckValueAndIncrementalPieces) {
  const char* digits = "123456789";
  EXPECT_EQ(CrcUpdate(0, digits, 9), 0xCBF43926u);
  uint32_t crc = 0;
  // The pieces are 2, 2, 2, 2 and 1 bytes long, and each update starts from the previous result.
  for (int i = 0; i < 9; i += 2) crc = CrcUpdate(crc, digits + i, std::min(2, 9 - i));
  EXPECT_EQ(crc, 0xCBF43926u);
  // A null buffer yields 0, even from the nonzero start 0x1234.
  EXPECT_EQ(CrcUpdate(0x1234, nullptr, 5), 0u);
}

TEST(Crc32, WholeFileFromItsStartWhateverThePosition) {
  fs::path folder = ScratchFolder("bw_crc");
  std::string big(200000, '\0');
  for (size_t i = 0; i < big.size(); ++i) big[i] = static_cast<char>(i * 7 + i / 251);
  WriteFile(folder / "big", big);
  FileDescriptor file(open((folder / "big").c_str(), O_RDONLY));
  ASSERT_GE(file.Fd, 0);
  // The descriptor is moved to 12345 first. FileCrc still matches the CRC of the whole buffer, so
  // it reads from the start.
  lseek(file.Fd, 12345, SEEK_SET);
  uint32_t crc = 0;
  ASSERT_TRUE(FileCrc(file.Fd, &crc));
  EXPECT_EQ(crc, CrcUpdate(0, big.data(), big.size()));

  FileDescriptor corpus(open(kCorpus "/a", O_RDONLY));
  ASSERT_TRUE(FileCrc(corpus.Fd, &crc));
  EXPECT_EQ(crc, 0xDDEAA107u);

  FileDescriptor dir(open(folder.c_str(), O_RDONLY | O_DIRECTORY));
  EXPECT_FALSE(FileCrc(dir.Fd, &crc)) << "a read error must not pass for a checksum";
  fs::remove_all(folder);
}
