// The MMC builders and the three access methods against the virtual drive: the exact bytes each
// builder puts on the wire, and what the ioctl translation turns them into.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "disc/full_toc.h"
#include "drive/mmc.h"
#include "drive/pass_through.h"
#include "drive/read_methods.h"
#include "drive/transport.h"
#include "tests/drive/test_discs.h"
#include "vdrive/vdrive.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Turns a spaced hex string such as "BE 04" into bytes, two digits at a time with spaces skipped;
// the empty string gives no bytes, which is how a case says it sends no data-out.
Bytes Hex(const char* text) {
  Bytes out;
  for (const char* p = text; *p;) {
    if (*p == ' ') {
      ++p;
      continue;
    }
    out.push_back(uint8_t(std::strtoul(std::string(p, 2).c_str(), nullptr, 16)));
    p += 2;
  }
  return out;
}

// One command as the virtual drive received it: its CDB and, for data-out commands only, the bytes
// sent with it.
struct Seen {
  Bytes Cdb;
  Bytes DataOut;
};

// Parameterized by access method: each test gets a three-track disc of 3 x 600 sectors in the
// virtual drive, opened through that method, and every command the drive receives is appended to
// seen.
class DriveCommands : public ::testing::TestWithParam<uint32_t> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(LoadTestAspiLayer());
    SetHost(&host);
    TestDisc disc;
    disc.Tracks = {{false, 600}, {false, 600}, {false, 600}};
    disc.Profile = "vendor = TOLVANE\nproduct = TESTDRIVE 52X\nrevision = 2.1\n";
    cue = WriteTestDisc(TestDiscFolder(), "three", disc);
    drive = InsertTestDisc(cue, GetParam(), &model);
    // Insertion must give back the method that was asked for, or the test would check a different
    // path.
    ASSERT_EQ(drive.Interface, GetParam());
    VDriveSetObserver(model, [this](const VDriveCommand& c) {
      Seen s{Bytes(c.Cdb, c.Cdb + c.CdbLength), {}};
      if (c.Direction == kVDriveDataOut) s.DataOut.assign(c.Data, c.Data + c.DataLength);
      seen.push_back(s);
    });
  }
  void TearDown() override {
    // The observer captures this, so it is removed before the fixture and its seen vector are
    // destroyed.
    if (model) VDriveSetObserver(model, nullptr);
    SetHost(nullptr);
  }

  RecordingHost host;
  std::string cue;
  VirtualDrive* model = nullptr;
  DriveAddress drive;
  std::vector<Seen> seen;
};

class CdbCommands : public DriveCommands {};

TEST_P(CdbCommands, EveryBuilderSendsItsExactBytes) {
  uint8_t buffer[60 * 2352];
  Toc toc;
  uint32_t length = 0;
  struct Case {
    const char* name;
    std::function<void()> run;
    const char* cdb;
    const char* dataOut;
  };
  // LBA 300 is 0x012C in bytes 2-5 and 26 sectors are 0x1A; method 2 puts the count in bytes 6-8,
  // method 4 ends it in byte 9, method 7 sends a 10-byte CDB with 70000 as 01 11 70 and 2 in byte
  // 8, method 8's count 0x0102 fills bytes 8-9, and method 10 differs from method 2 only by 04 in
  // byte 1.
  const Case cases[] = {
      {"READ CD, MMC3", [&] { ReadAudioSectors(drive, 300, 26, buffer, 26 * 2352, 2); },
       "BE 00 00 00 01 2C 00 00 1A 10 00 00", ""},
      {"C1 read", [&] { ReadAudioSectors(drive, 300, 26, buffer, 26 * 2352, 4); },
       "D4 00 00 00 01 2C 00 00 00 1A 00 00", ""},
      {"NEC read", [&] { ReadAudioSectors(drive, 70000, 2, buffer, 2 * 2352, 7); }, "D4 00 00 01 11 70 00 00 02 00",
       ""},
      {"Sony read", [&] { ReadAudioSectors(drive, 1, 0x0102, buffer, sizeof buffer, 8); },
       "D8 00 00 00 00 01 00 00 01 02 00 00", ""},
      {"MMC4", [&] { ReadAudioSectors(drive, 5, 1, buffer, 2352, 10); }, "BE 04 00 00 00 05 00 00 01 10 00 00", ""},
      {"READ CD, Q and C2",
       [&] { ReadCdWithFields(drive, 300, 2, kReadCdAllFields | kReadCdC2Pointers, kSubChannelQ, buffer, 5324); },
       "BE 00 00 00 01 2C 00 00 02 FA 02 00", ""},
      {"SEEK", [&] { Seek(drive, 0x010203); }, "2B 00 00 01 02 03 00 00 00 00", ""},
      {"SET CD SPEED", [&] { SetCdSpeed(drive, 0xFFFF); }, "BB 00 FF FF FF FF 00 00 00 00 00 00", ""},
      {"eject", [&] { StartStopUnit(drive, 1, 0); }, "1B 00 00 00 02 00", ""},
      {"load", [&] { StartStopUnit(drive, 1, 1); }, "1B 00 00 00 03 00", ""},
      {"PLAY AUDIO", [&] { PlayAudio(drive, 0x01020304); }, "45 00 01 02 03 04 00 FF FF 00 00 00", ""},
      {"pause", [&] { PauseResume(drive, 1); }, "4B 00 00 00 00 00 00 00 00 00", ""},
      {"resume", [&] { PauseResume(drive, 0); }, "4B 00 00 00 00 00 00 00 01 00", ""},
      {"STOP", [&] { StopPlay(drive); }, "4E 00 00 00 00 00 00 00 00 00 00 00", ""},
      {"READ SUB-CHANNEL", [&] { ReadSubChannel(drive, buffer, 16, 0, 1, 1, 0); },
       "42 00 40 01 00 00 00 00 10 00 00 00", ""},
      {"READ TOC, LBA", [&] { ReadToc(drive, buffer, 0, 0); }, "43 00 00 00 00 00 00 03 24 00", ""},
      {"READ TOC, MSF", [&] { ReadToc(drive, buffer, 1, 0); }, "43 02 00 00 00 00 00 03 24 00", ""},
      {"full TOC", [&] { ReadFullToc(drive, toc, 0); }, "43 02 02 00 00 00 00 08 00 00", ""},
      {"CD-Text, first request", [&] { ReadCdTextPacks(drive, buffer, 4096, &length); },
       "43 00 05 00 00 00 01 00 04 00", ""},
      {"INQUIRY",
       [&] {
         // Its CDB asks for 0x64 = 100 bytes; the answer itself is not checked here.
         InquiryInfo info{};
         Inquiry(drive, info);
       },
       "12 00 00 00 64 00", ""},
      {"MODE SENSE", [&] { ModeSense10(drive, buffer, 36, 0x2A); }, "5A 00 2A 00 00 00 00 00 24 00 00 00", ""},
      {"block length", [&] { SetBlockLength(drive, 2352, 0x82); }, "55 10 00 00 00 00 00 00 10 00",
       "00 00 00 00 00 00 00 08 82 00 00 00 00 00 09 30"},
  };
  // seen is cleared for each case, so seen[0] is the first command that case sent, and only that
  // command is compared.
  for (const Case& c : cases) {
    seen.clear();
    c.run();
    ASSERT_FALSE(seen.empty()) << c.name;
    // For READ TOC the allocation 03 24 asks for 804 bytes and MSF sets 0x02 in byte 1; the
    // full-TOC request uses format 2 in byte 2 and 0x0800 bytes.
    EXPECT_EQ(seen[0].Cdb, Hex(c.cdb)) << c.name;
    // Only the block-length case sends data: an 8-byte header whose byte 7 announces one 8-byte
    // descriptor, then density 0x82 and block length 00 09 30, which is 2352.
    EXPECT_EQ(seen[0].DataOut, Hex(c.dataOut)) << c.name;
  }
}

// Only ASPI and pass-through hand the CDB to the drive unchanged.
INSTANTIATE_TEST_SUITE_P(AspiAndPassThrough, CdbCommands, ::testing::Values(kInterfaceAspi, kInterfacePassThrough));

// On pass-through the LUN goes into bits 5-7 of CDB byte 1, so LUN 1 adds 0x20 to the 0x04 already
// there, giving 0x24; the read still succeeds, and sector 10 carries marker 11, as every test-disc
// sector carries its LBA plus one.
TEST(PassThroughCommands, LunGoesIntoTheTopBitsOfByteOne) {
  ASSERT_TRUE(LoadTestAspiLayer());
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  VirtualDrive* model = nullptr;
  DriveAddress drive = InsertTestDisc(WriteTestDisc(TestDiscFolder(), "lun", disc), kInterfacePassThrough, &model);
  ASSERT_EQ(drive.Interface, kInterfacePassThrough);
  drive.LUN = 1;  // the device, not the LUN, selects the drive on this path
  Bytes cdb;
  VDriveSetObserver(model, [&](const VDriveCommand& c) { cdb.assign(c.Cdb, c.Cdb + c.CdbLength); });
  uint8_t sector[2352];
  EXPECT_NE(ReadAudioSectors(drive, 10, 1, sector, sizeof sector, 1), 0);
  // The observer holds a reference to the local cdb, so it is removed before the test returns.
  VDriveSetObserver(model, nullptr);
  ASSERT_EQ(cdb.size(), 12u);
  EXPECT_EQ(cdb[1], 0x24);
  EXPECT_EQ(SectorMarker(sector), 11u);
}

class AllMethods : public DriveCommands {};

// Each of the 26 sectors from LBA 300 must carry marker LBA + 1, from 301 to 326, so every method
// must return them in order with none skipped.
TEST_P(AllMethods, ReadsDeliverTheSectorsAskedFor) {
  std::vector<uint8_t> buffer(26 * 2352);
  ASSERT_NE(ReadAudioSectors(drive, 300, 26, buffer.data(), uint32_t(buffer.size()), 0), 0);
  for (uint32_t i = 0; i < 26; ++i) EXPECT_EQ(SectorMarker(&buffer[i * 2352]), 301 + i) << "sector " << i;
}

// INQUIRY fields keep the drive's space padding to 8, 16 and 4 characters: TOLVANE has 7,
// TESTDRIVE 52X has 13, and 2.1 has three.
TEST_P(AllMethods, InquiryNamesTheDrive) {
  InquiryInfo info{};
  ASSERT_EQ(Inquiry(drive, info), 1);
  EXPECT_STREQ(info.Vendor, "TOLVANE ");
  EXPECT_STREQ(info.Product, "TESTDRIVE 52X   ");
  EXPECT_STREQ(info.Revision, "2.1 ");
}

TEST_P(AllMethods, TocMatchesWhatTheDriveAnswersDirectly) {
  // The drive's own answer, through ASPI, is the reference for the other two methods.
  DriveAddress aspi = InsertTestDisc(cue, kInterfaceAspi);
  for (int msf : {0, 1}) {
    uint8_t expected[kTocReadLength] = {}, answer[kTocReadLength] = {};
    ASSERT_EQ(ReadToc(aspi, expected, msf, 0), 1);
    ASSERT_EQ(ReadToc(drive, answer, msf, 0), 1);
    // Only the header and four 8-byte descriptors are compared, for three tracks and the lead-out.
    // ReadToc also records the caller's buffer in TocBuffer and stores the track count.
    EXPECT_EQ(Bytes(answer, answer + 4 + 8 * 4), Bytes(expected, expected + 4 + 8 * 4)) << "msf " << msf;
    EXPECT_EQ(drive.TocBuffer, answer);
    EXPECT_EQ(drive.TrackCount, 3u);
  }
  Toc full, reference;
  ASSERT_EQ(ReadFullToc(aspi, reference, 1), 1);
  ASSERT_EQ(ReadFullToc(drive, full, 1), 1);
  EXPECT_EQ(Bytes(full.Bytes, full.Bytes + 40), Bytes(reference.Bytes, reference.Bytes + 40));
}

// StartStopUnit(drive, 1, 0) ejects, as in the builder cases; the 7 is a marker that a failed read
// must leave alone, while TocBuffer is reset to null. Loading again makes the TOC readable.
TEST_P(AllMethods, EmptyTrayFailsTheTocAndKeepsTheTrackCount) {
  ASSERT_NE(StartStopUnit(drive, 1, 0), 0);
  drive.TrackCount = 7;
  uint8_t answer[kTocReadLength] = {};
  EXPECT_EQ(ReadToc(drive, answer, 0, 0), 0);
  EXPECT_EQ(drive.TrackCount, 7u);
  EXPECT_EQ(drive.TocBuffer, nullptr);
  EXPECT_TRUE(host.Messages.empty());  // an empty drive is no reason for a message box
  ASSERT_NE(StartStopUnit(drive, 1, 1), 0);
  EXPECT_EQ(ReadToc(drive, answer, 0, 0), 1);
}

INSTANTIATE_TEST_SUITE_P(ThreeAccessMethods, AllMethods,
                         ::testing::Values(kInterfaceAspi, kInterfacePassThrough, kInterfaceIoctl));

class IoctlCommands : public DriveCommands {};

TEST_P(IoctlCommands, EveryReadOpcodeBecomesTheSameRawReadWithItsOwnCount) {
  // The count sits in bytes 7-8 for some commands and 8-9 for others.
  std::vector<uint8_t> buffer(26 * 2352);
  for (int method = 0; method < kReadMethodCount; ++method) {
    std::fill(buffer.begin(), buffer.end(), 0);
    seen.clear();
    ASSERT_NE(ReadAudioSectors(drive, 300, 26, buffer.data(), uint32_t(buffer.size()), method), 0)
        << ReadMethodTable[method].Name;
    EXPECT_EQ(SectorMarker(&buffer[25 * 2352]), 326u) << ReadMethodTable[method].Name;
    ASSERT_EQ(seen.size(), 1u);
    // Whatever the method, the ioctl path sends one READ CD with 04 in byte 1, the count 0x1A in
    // byte 8 and F8 in byte 9; marker 326 on the last sector shows that all 26 arrived.
    EXPECT_EQ(seen[0].Cdb, Hex("BE 04 00 00 01 2C 00 00 1A F8 00 00")) << ReadMethodTable[method].Name;
  }
  // A count larger than the buffer holds is refused before anything is read.
  seen.clear();
  // 27 x 2352 = 63,504 bytes is more than the 61,152-byte buffer.
  EXPECT_EQ(ReadAudioSectors(drive, 300, 27, buffer.data(), uint32_t(buffer.size()), 0), 0);
  EXPECT_TRUE(seen.empty());
}

TEST_P(IoctlCommands, PlayRunsToTheEndOfTheDisc) {
  ASSERT_EQ(PlayAudio(drive, 0), 1);
  ASSERT_EQ(seen.size(), 1u);
  // LBA 0 goes out as MSF 00:02:00 in bytes 3-5, with the 150-frame offset added; only the first
  // nine bytes are compared.
  EXPECT_EQ(Bytes(seen[0].Cdb.begin(), seen[0].Cdb.begin() + 9), Hex("47 00 00 00 02 00 4A 3B 4A"));
  EXPECT_EQ(StopPlay(drive), 1);
}

TEST_P(IoctlCommands, CurrentPositionAddressesLoseTheLeadInBothWays) {
  // Paused a few frames into track 2 (which starts at LBA 600); it takes the drive 140 frames,
  // almost two seconds, to reach the relative address 00:02:00.
  ASSERT_EQ(PlayAudio(drive, 610), 1);
  ASSERT_EQ(PauseResume(drive, 1), 1);
  uint8_t answer[16] = {};
  ASSERT_EQ(ReadSubChannel(drive, answer, 16, 0, 1, 1, 0), 1);
  // Both addresses are big-endian: the absolute one in bytes 8-11 and the one relative to the
  // track in bytes 12-15; byte 6 is the track number.
  const uint32_t absolute = uint32_t(answer[8]) << 24 | answer[9] << 16 | answer[10] << 8 | answer[11];
  const uint32_t relative = uint32_t(answer[12]) << 24 | answer[13] << 16 | answer[14] << 8 | answer[15];
  EXPECT_EQ(answer[4], 1);
  EXPECT_EQ(answer[6], 2);
  // The absolute address lies between the play start at 610 and 750, which is track 2's start of
  // 600 plus 150 frames.
  EXPECT_GE(absolute, 610u);
  EXPECT_LT(absolute, 750u);
  EXPECT_EQ(relative, 0u);  // under 00:02:00 relative, less the 150 frames, floored at 0
  StopPlay(drive);
}

// Requests with no ioctl equivalent fail without reaching the drive: a CD-Text TOC request, speed,
// block length, reads with C2 pointers or sub-channel, and seek.
TEST_P(IoctlCommands, WhatTheIoctlsCannotExpress) {
  uint8_t buffer[36] = {};
  ScsiRequest first;
  first.Flags = kScsiReadFlags;
  first.CdbLength = 10;
  first.Buffer = buffer;
  first.BufferLength = 4;
  first.Cdb[0] = 0x43;
  first.Cdb[2] = 0x05;
  first.Cdb[8] = 4;
  EXPECT_EQ(ExecuteScsiRequest(drive, first), 0);
  EXPECT_EQ(first.Status, kScsiStatusFailed);
  // The failed CD-Text request still writes these two bytes at the start of the buffer.
  EXPECT_EQ(buffer[0], 0x0F);
  EXPECT_EQ(buffer[1], 0xFE);

  EXPECT_EQ(SetCdSpeed(drive, 0xFFFF), 0);
  EXPECT_EQ(SetBlockLength(drive, 2352, 0), 0);
  // The audio request has no room for C2 pointers or sub-channel, whatever the buffer holds.
  std::vector<uint8_t> sectors(2 * (2352 + 294 + 96));
  EXPECT_EQ(ReadCdWithFields(drive, 300, 2, kReadCdAllFields, kSubChannelQ, sectors.data(), uint32_t(sectors.size())),
            0);
  EXPECT_EQ(ReadCdWithFields(drive, 300, 2, kReadCdAllFields | kReadCdC2Pointers, 0, sectors.data(),
                             uint32_t(sectors.size())),
            0);
  EXPECT_EQ(Seek(drive, 300), 0);

  // The capabilities page is made up: a header, and the capability bytes left as they were.
  std::memset(buffer, 0, sizeof buffer);
  buffer[8] = 0xC0;
  EXPECT_EQ(ModeSense10(drive, buffer, 36, 0x2A), 1);
  EXPECT_EQ(buffer[1], 0x20);
  // The 0xC0 preset in byte 8 survives because the page code 0x2A is ORed in: 0xC0 | 0x2A = 0xEA.
  // Byte 9 is set to 0x18, and any other page, such as 0x01, fails.
  EXPECT_EQ(buffer[8], 0xEA);
  EXPECT_EQ(buffer[9], 0x18);
  EXPECT_EQ(ModeSense10(drive, buffer, 36, 0x01), 0);
  EXPECT_TRUE(seen.empty());  // none of these reached the drive
}

INSTANTIATE_TEST_SUITE_P(Ioctl, IoctlCommands, ::testing::Values(kInterfaceIoctl));

TEST(Transport, FailuresByAccessMethod) {
  ASSERT_TRUE(LoadTestAspiLayer());
  RecordingHost host;
  SetHost(&host);
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  disc.Profile = "error = 200 200 permanent\n";
  const std::string cue = WriteTestDisc(TestDiscFolder(), "short", disc);
  std::vector<uint8_t> sectors(10 * 2352);
  // Sends a ten-sector read built from method 0's CDB, with the LBA's low 16 bits in bytes 4-5 and
  // the count in byte 8, through a fresh insertion on the given method; it returns the call's
  // result and the request's status.
  auto read = [&](uint32_t interfaceCode, uint32_t lba) {
    ScsiRequest request;
    request.Flags = kScsiReadFlags;
    request.CdbLength = 12;
    request.Buffer = sectors.data();
    request.BufferLength = uint32_t(sectors.size());
    std::memcpy(request.Cdb, ReadMethodTable[0].Cdb, 12);
    request.Cdb[4] = uint8_t(lba >> 8);
    request.Cdb[5] = uint8_t(lba);
    request.Cdb[8] = 10;
    const int result = ExecuteScsiRequest(InsertTestDisc(cue, interfaceCode), request);
    return std::make_pair(result, int(request.Status));
  };
  // A drive's CHECK CONDITION fails the command on every access method, silently: a read past
  // the end of the disc, and a hard read error inside it.
  for (uint32_t interfaceCode : {kInterfaceAspi, kInterfacePassThrough, kInterfaceIoctl}) {
    // 4096 lies past the disc's 300 sectors. From 195, the ten sectors reach sector 200, which the
    // profile fails for good; from 185, they stop at 194 and succeed.
    EXPECT_EQ(read(interfaceCode, 4096), std::make_pair(0, 4)) << InterfaceName(interfaceCode);
    EXPECT_EQ(read(interfaceCode, 195), std::make_pair(0, 4)) << InterfaceName(interfaceCode);
    EXPECT_EQ(read(interfaceCode, 185), std::make_pair(1, 1)) << InterfaceName(interfaceCode);
  }
  EXPECT_TRUE(host.Messages.empty());

  // An address with no access method fails with its status left at 0 and no message, and so does a
  // pass-through address naming a letter that has no drive.
  DriveAddress none;
  ScsiRequest request;
  EXPECT_EQ(ExecuteScsiRequest(none, request), 0);
  EXPECT_EQ(request.Status, 0);
  DriveAddress missing;
  missing.Interface = kInterfacePassThrough;
  missing.DriveLetter = 'Z';
  EXPECT_EQ(ExecuteScsiRequest(missing, request), 0);
  EXPECT_EQ(request.Status, 0);
  EXPECT_TRUE(host.Messages.empty());

  // Below Windows NT 4 there is no pass-through: nothing is opened, nothing is shown.
  const DriveAddress passThrough = InsertTestDisc(cue, kInterfacePassThrough);
  // OsGeneration is global, so it is set back to 4 right after the read, or later tests would also
  // see no pass-through.
  OsGeneration = 2;
  EXPECT_EQ(read(kInterfacePassThrough, 185), std::make_pair(0, 0));
  OsGeneration = 4;
  EXPECT_TRUE(host.Messages.empty());

  // A failure other than access denied or an I/O error is kept for the caller, which shows it
  // with the system's text; the drive layer itself shows nothing.
  ScsiRequest empty;  // no CDB at all
  EXPECT_EQ(ExecuteScsiRequest(passThrough, empty), 0);
  EXPECT_EQ(empty.Status, kScsiStatusFailed);
  EXPECT_TRUE(host.Messages.empty());
  // Taking the code clears it, so a second take gives 0; a message appears only when
  // ShowPassThroughError is called.
  const int code = TakePassThroughError();
  EXPECT_EQ(TakePassThroughError(), 0) << "taken once";
  ShowPassThroughError(code);
  EXPECT_EQ(host.Messages,
            std::vector<std::string>{"Brindleworth SCSI Pass Through Error: Invalid argument\n\nError code: 22"});
  SetHost(nullptr);
}

}  // namespace
