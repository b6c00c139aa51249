/*
 * Builds the shared test fixtures: a scratch folder, image files and one-call command helpers.
 * StampByte gives every byte a value from its tag, sector and offset, so tests can recompute what
 * any sector should hold. The Write functions produce BIN and WAVE files of stamped data or sparse
 * silence. Send, SetBlockLength and ReadCd package CDBs for VDriveExecute and copy back the
 * status, sense and data.
 */
#include "tests/vdrive/fixtures.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>

// mkdtemp fills in the XXXXXX in place, so it needs a writable, NUL-terminated copy. If it fails,
// Path stays empty and the test is marked failed.
ScratchDir::ScratchDir() {
  std::string pattern = std::string(BW_BINARY_DIR) + "/test-scratch-XXXXXX";
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  Path = mkdtemp(buffer.data()) ? buffer.data() : "";
  EXPECT_FALSE(Path.empty());
}

// The error_code overload reports failure instead of throwing from the destructor.
ScratchDir::~ScratchDir() {
  std::error_code ignored;
  std::filesystem::remove_all(Path, ignored);
}

void WriteFile(const std::string& path, const std::string& content) {
  std::ofstream out(path, std::ios::binary);
  out << content;
  ASSERT_TRUE(out.good()) << path;
}

// The result is always between 1 and 251, so stamped bytes never look like silence. For example,
// StampByte(0, 20, 7) is (140 + 91) % 251 + 1 = 232.
uint8_t StampByte(int tag, int sector, int byte) {
  return uint8_t((sector * 7 + byte * 13 + tag * 101 + (byte >> 8) * (sector + 3)) % 251 + 1);
}

namespace {

std::string StampedSectors(int sectors, int tag) {
  std::string data(size_t(sectors) * 2352, '\0');
  for (int s = 0; s < sectors; ++s)
    for (int i = 0; i < 2352; ++i) data[size_t(s) * 2352 + size_t(i)] = char(StampByte(tag, s, i));
  return data;
}

void PutLe(std::string* out, uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out->push_back(char(value >> (8 * i)));
}

}  // namespace

void WriteSilentBin(const std::string& path, int sectors) {
  WriteFile(path, "");
  std::filesystem::resize_file(path, uint64_t(sectors) * 2352);
}

void WriteStampedBin(const std::string& path, int sectors, int tag) { WriteFile(path, StampedSectors(sectors, tag)); }

namespace {

// Writes the 44-byte PCM header: RIFF size 36 + data, fmt chunk of 16, format 1, 2 channels, 44100
// Hz, 176400 bytes per second, 4-byte frames and 16 bits per sample.
std::string WaveHeader(uint32_t dataBytes) {
  std::string wave = "RIFF";
  PutLe(&wave, 36 + dataBytes, 4);
  wave += "WAVEfmt ";
  PutLe(&wave, 16, 4);
  PutLe(&wave, 1, 2);
  PutLe(&wave, 2, 2);
  PutLe(&wave, 44100, 4);
  PutLe(&wave, 44100 * 4, 4);
  PutLe(&wave, 4, 2);
  PutLe(&wave, 16, 2);
  wave += "data";
  PutLe(&wave, dataBytes, 4);
  return wave;
}

}  // namespace

void WriteStampedWave(const std::string& path, int sectors, int tag) {
  std::string data = StampedSectors(sectors, tag);
  WriteFile(path, WaveHeader(uint32_t(data.size())) + data);
}

// Only the header is written; resize_file extends the file with zero bytes, leaving it sparse.
void WriteSilentWave(const std::string& path, int sectors) {
  std::string header = WaveHeader(uint32_t(sectors) * 2352);
  WriteFile(path, header);
  std::filesystem::resize_file(path, header.size() + uint64_t(sectors) * 2352);
}

// Reads fixed-format sense: the key is the low nibble of byte 2, and ASC and ASCQ are bytes 12 and
// 13. Key 5 with ASC 0x21 gives "5/21/00".
std::string CommandResult::SenseText() const {
  if (Status == kVDriveGood) return "good";
  char text[16];
  std::snprintf(text, sizeof text, "%X/%02X/%02X", Sense[2] & 0x0F, Sense[12], Sense[13]);
  return text;
}

// The buffer starts zero-filled at dataLength and is then cut down to what the drive reports as
// transferred. A zero length sends no data buffer.
CommandResult Send(VirtualDrive* drive, const std::vector<uint8_t>& cdb, uint32_t dataLength) {
  CommandResult result;
  result.Data.assign(dataLength, 0);
  VDriveCommand command;
  command.Cdb = cdb.data();
  command.CdbLength = int(cdb.size());
  command.Direction = dataLength ? kVDriveDataIn : kVDriveNoData;
  command.Data = dataLength ? result.Data.data() : nullptr;
  command.DataLength = dataLength;
  result.Status = VDriveExecute(drive, command);
  std::copy(std::begin(command.Sense), std::end(command.Sense), result.Sense);
  result.Transferred = command.Transferred;
  result.Data.resize(command.Transferred);
  return result;
}

// The 16-byte list is an 8-byte mode header whose byte 7 gives a descriptor length of 8, followed
// by one descriptor: density in byte 8 and a 24-bit block length in bytes 13 to 15. Byte 1 of the
// CDB sets the page-format bit.
CommandResult SetBlockLength(VirtualDrive* drive, uint32_t length, uint8_t density) {
  uint8_t list[16] = {
      0, 0, 0, 0, 0, 0, 0, 8, density, 0, 0, 0, 0, uint8_t(length >> 16), uint8_t(length >> 8), uint8_t(length)};
  uint8_t cdb[10] = {0x55, 0x10, 0, 0, 0, 0, 0, 0, 16, 0};
  VDriveCommand command;
  command.Cdb = cdb;
  command.CdbLength = 10;
  command.Direction = kVDriveDataOut;
  command.Data = list;
  command.DataLength = 16;
  CommandResult result;
  result.Status = VDriveExecute(drive, command);
  std::copy(std::begin(command.Sense), std::end(command.Sense), result.Sense);
  return result;
}

// The LBA goes into bytes 2 to 5, big-endian. The count goes into bytes 7 and 8. Flags 0xF8
// request sync, all headers, user data and EDC/ECC, so each sector returns 2352 bytes.
CommandResult ReadCd(VirtualDrive* drive, int32_t lba, int count) {
  uint32_t u = uint32_t(lba);
  return Send(drive,
              {0xBE, 0, uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u), 0, uint8_t(count >> 8),
               uint8_t(count), 0xF8, 0, 0},
              uint32_t(count) * 2352);
}

// The profile file is written beside the sheet with the same base name, and only when it is
// non-empty.
VirtualDrive* InsertImage(const ScratchDir& dir, const std::string& cue, const std::string& profile,
                          const std::string& name) {
  WriteFile(dir.File(name + ".cue"), cue);
  if (!profile.empty()) WriteFile(dir.File(name + ".profile"), profile);
  std::string error;
  int index = VDriveInsert(dir.File(name + ".cue"), &error);
  EXPECT_GE(index, 0) << error;
  return index < 0 ? nullptr : VDriveAt(index);
}

int32_t Be32At(const std::vector<uint8_t>& data, size_t at) {
  return int32_t(uint32_t(data[at]) << 24 | uint32_t(data[at + 1]) << 16 | uint32_t(data[at + 2]) << 8 | data[at + 3]);
}
