/*
 * Checks the ASPI layer at three depths: the translation between ASPI execute blocks and Linux
 * SG_IO headers with no device at all, the numbering of real SCSI hosts that carry a CD drive into
 * adapter numbers, and the shared library loaded by file through its two exported entry points.
 * The library tests run against the virtual drives from TestVirtualDiscs, which sit on an adapter
 * of their own whose number VirtualHostAdapter gives; the no-drive test instead runs the library
 * in a child process with the drive list variable removed.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstring>

#include "platform/aspi/aspi_execute.h"
#include "platform/aspi/wnaspi32.h"
#include "platform/library_loader.h"
#include "platform/scsi_hosts.h"
#include "tests/platform/virtual_discs.h"
#include "vdrive/vdrive.h"

namespace {

// The request building and the reading of outcomes, without any device.
TEST(AspiExecute, BlocksBecomeSgRequestsAndOutcomesBecomeStatuses) {
  uint8_t data[64];
  // Each row gives the block's flag byte, sense size and length and the header fields expected
  // back: flags 0x48 give a from-device transfer, 0x50 a to-device one, and 0x50 with length 0 no
  // transfer at all; the third row asks for 32 sense bytes but gets 16.
  struct Case {
    uint8_t Opcode, Flags, SenseLength;
    uint32_t Length;
    int Direction;
    unsigned TimeOut;
    uint8_t SenseGiven;
  } cases[] = {
      {0x12, 0x48, 14, 36, SG_DXFER_FROM_DEV, 2000, 14},
      {0x55, 0x50, 14, 16, SG_DXFER_TO_DEV, 15000, 14},
      {0x1B, 0x50, 32, 0, SG_DXFER_NONE, 15000, 16},  // never more than the sense area holds
  };
  for (const Case& c : cases) {
    AspiExecuteBlock block{};
    block.Command = ASPI_CMD_EXECUTE;
    block.Flags = c.Flags;
    block.DataLength = c.Length;
    block.DataPointer = data;
    block.SenseLength = c.SenseLength;
    block.CdbLength = 6;
    block.Cdb[0] = c.Opcode;
    sg_io_hdr_t header;
    // The header's command and sense pointers must point into the block itself, so the block has
    // to outlive the header.
    ASSERT_TRUE(AspiBlockToSgIo(&block, &header));
    EXPECT_EQ(header.cmdp, block.Cdb);
    EXPECT_EQ(header.cmd_len, 6);
    EXPECT_EQ(header.dxfer_direction, c.Direction);
    EXPECT_EQ(header.dxfer_len, c.Length);
    EXPECT_EQ(header.timeout, c.TimeOut);
    EXPECT_EQ(header.sbp, block.SenseArea);
    EXPECT_EQ(header.mx_sb_len, c.SenseGiven);
  }

  // SendResult is what the ioctl returned; a non-zero value makes the block an error whatever the
  // header says, and TargetStatus then stays 0 instead of copying the header's SCSI status.
  struct Outcome {
    int SendResult;
    unsigned Info;
    uint8_t ScsiStatus;
    uint16_t HostStatus;
    uint8_t Expected;
  } outcomes[] = {
      {0, SG_INFO_OK, 0, 0, ASPI_STATUS_COMPLETED},
      {0, SG_INFO_CHECK, 2, 0, ASPI_STATUS_ERROR},  // check condition
      {0, SG_INFO_CHECK, 0, 3, ASPI_STATUS_ERROR},  // the host adapter gave up
      {-5, SG_INFO_OK, 0, 0, ASPI_STATUS_ERROR},    // the ioctl itself failed
  };
  for (const Outcome& o : outcomes) {
    AspiExecuteBlock block{};
    // Zero-initialised so that only the three fields each row sets can sway the outcome.
    sg_io_hdr_t header{};
    header.info = o.Info;
    header.status = o.ScsiStatus;
    header.host_status = o.HostStatus;
    AspiBlockFromSgIo(&block, header, o.SendResult);
    EXPECT_EQ(block.Status, o.Expected) << o.SendResult << " " << int(o.ScsiStatus) << " " << o.HostStatus;
    EXPECT_EQ(block.TargetStatus, o.SendResult == 0 ? o.ScsiStatus : 0);
  }

  // A CdbLength of 17 is refused before the send callback runs; the lambda's comma expression sets
  // sent and returns 0, so sent stays false only if it was never called.
  AspiExecuteBlock bad{};
  bad.CdbLength = 17;
  bool sent = false;
  EXPECT_EQ(ExecuteAspiBlock(&bad, [&](sg_io_hdr_t*) { return sent = true, 0; }), ASPI_STATUS_INVALID_REQUEST);
  EXPECT_FALSE(sent);
}

// Real drives: adapters are the hosts that carry a CD drive, in host-number order.
TEST(AspiExecute, RealHostsAreNumberedByHostNumber) {
  // Host 1 has one drive and host 3 two; adapter numbers are positions in the sorted host list, so
  // host 1 becomes adapter 0 and host 3 adapter 1, whatever order the devices are listed in.
  const std::vector<ScsiCdDevice> devices = {
      {"/dev/sg4", 3, 0, 1, 0}, {"/dev/sg1", 1, 0, 0, 0}, {"/dev/sg5", 3, 0, 0, 2}};
  EXPECT_EQ(ScsiCdHosts(devices), (std::vector<int>{1, 3}));
  // Lookups trace through that mapping: 1:1:0 is host 3 target 1, /dev/sg4; 1:0:0 has no entry
  // because sg5 sits at LUN 2, and adapter 2 or -1 lies outside the list, so each of those yields
  // null.
  struct Case {
    int Ha, Target, Lun;
    const char* Path;
  } cases[] = {
      {0, 0, 0, "/dev/sg1"}, {1, 1, 0, "/dev/sg4"}, {1, 0, 2, "/dev/sg5"}, {1, 0, 0, nullptr},
      {0, 1, 0, nullptr},    {2, 0, 0, nullptr},    {-1, 0, 0, nullptr},
  };
  for (const Case& c : cases) {
    const ScsiCdDevice* device = FindScsiCdDevice(devices, c.Ha, c.Target, c.Lun);
    EXPECT_EQ(device ? device->Path : "none", c.Path ? c.Path : "none") << c.Ha << ":" << c.Target << ":" << c.Lun;
  }
}

// The library as the program loads it.
struct AspiLibrary {
  // Open handle to the program folder's libwnaspi32.so; the two function pointers stay null when
  // loading or lookup fails, which each test checks before calling through them.
  LibraryHandle Library;
  uint32_t (*SupportInfo)() = nullptr;
  uint32_t (*Send)(void*) = nullptr;
  AspiLibrary() {
    std::string error;
    Library = LoadLibraryFile(BW_PROGRAM_DIR "/libwnaspi32.so", &error);
    EXPECT_TRUE(Library) << error;
    SupportInfo = reinterpret_cast<uint32_t (*)()>(FindSymbol(Library, "GetASPI32SupportInfo"));
    Send = reinterpret_cast<uint32_t (*)(void*)>(FindSymbol(Library, "SendASPI32Command"));
  }
};

TEST(Aspi, NoDrivesMeansNoAdapters) {
  // With a real drive attached there would be adapters besides the virtual one, so the expected
  // answer would not hold.
  if (!ScanScsiCdDevices("/dev").empty()) GTEST_SKIP() << "this machine has a CD drive";
  // A fresh process, where no virtual drive has been inserted yet.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        unsetenv("BRINDLEWORTH_VDRIVES");
        AspiLibrary aspi;
        std::exit(aspi.SupportInfo && aspi.SupportInfo() == 0xE800u ? 0 : 1);
      },
      testing::ExitedWithCode(0), "");
}

TEST(Aspi, VirtualHostAdapterHoldsTheVirtualDrives) {
  const VirtualDiscs& discs = TestVirtualDiscs();
  AspiLibrary aspi;
  ASSERT_TRUE(aspi.SupportInfo && aspi.Send);
  const int virtualHa = VirtualHostAdapter();
  // The low byte of the answer is expected to be virtualHa + 1, the virtual adapter being the last
  // one numbered; for example virtualHa 0 gives 0x0101.
  EXPECT_EQ(aspi.SupportInfo(), 0x0100u | static_cast<uint32_t>(virtualHa + 1));

  // A slot without a disc still reports a CD-ROM device; only a non-zero LUN, a target equal to
  // VDriveCount() or the adapter after the virtual one fail, and on failure DeviceType stays 0.
  struct Case {
    int Ha, Target, Lun;
    uint8_t Status;
  } cases[] = {
      {virtualHa, discs.Loaded, 0, ASPI_STATUS_COMPLETED}, {virtualHa, discs.Empty, 0, ASPI_STATUS_COMPLETED},
      {virtualHa, discs.Loaded, 1, ASPI_STATUS_NO_DEVICE}, {virtualHa, VDriveCount(), 0, ASPI_STATUS_NO_DEVICE},
      {virtualHa + 1, 0, 0, ASPI_STATUS_INVALID_HA},
  };
  for (const Case& c : cases) {
    AspiDeviceTypeBlock block{};
    block.Command = ASPI_CMD_GET_DEVICE_TYPE;
    block.HostAdapter = static_cast<uint8_t>(c.Ha);
    block.Target = static_cast<uint8_t>(c.Target);
    block.Lun = static_cast<uint8_t>(c.Lun);
    // Send both returns the status and writes it into the block, so both are checked.
    EXPECT_EQ(aspi.Send(&block), c.Status) << c.Ha << ":" << c.Target << ":" << c.Lun;
    EXPECT_EQ(block.Status, c.Status);
    EXPECT_EQ(block.DeviceType, c.Status == ASPI_STATUS_COMPLETED ? ASPI_DEVICE_TYPE_CDROM : 0);
  }
}

TEST(Aspi, ExecuteRunsCommandsOnTheVirtualDrive) {
  const VirtualDiscs& discs = TestVirtualDiscs();
  AspiLibrary aspi;
  ASSERT_TRUE(aspi.Send);
  // Builds an execute block addressed to the virtual adapter with flags 0x48 and room for 14 sense
  // bytes; the CDB length comes from the initializer list, so an empty list gives a CdbLength of
  // 0.
  auto block = [&](int target, std::initializer_list<uint8_t> cdb, uint8_t* data, uint32_t length) {
    AspiExecuteBlock b{};
    b.Command = ASPI_CMD_EXECUTE;
    b.HostAdapter = static_cast<uint8_t>(VirtualHostAdapter());
    b.Target = static_cast<uint8_t>(target);
    b.Flags = 0x48;
    b.DataLength = length;
    b.DataPointer = data;
    b.SenseLength = 14;
    b.CdbLength = static_cast<uint8_t>(cdb.size());
    std::copy(cdb.begin(), cdb.end(), b.Cdb);
    return b;
  };

  uint8_t inquiry[36] = {};
  // INQUIRY for 36 bytes: byte 0 must be 5, the type the device layer also reports as scsi_type,
  // and bytes 8 to 31 hold the padded vendor and product text.
  AspiExecuteBlock b = block(discs.Loaded, {0x12, 0, 0, 0, 36, 0}, inquiry, sizeof inquiry);
  EXPECT_EQ(aspi.Send(&b), ASPI_STATUS_COMPLETED);
  EXPECT_EQ(b.Status, ASPI_STATUS_COMPLETED);
  EXPECT_EQ(inquiry[0], 5);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(inquiry + 8), 24), "PLATFORMTEST DRIVE      ");

  // READ CD of sectors 10 and 11: the image's own bytes.
  std::string sectors(2 * 2352, '\0');
  // Bytes 2 to 5 of the CDB hold the start sector 10 and bytes 6 to 8 the count 2, so the 4704
  // bytes read must equal the image from byte 23520 on.
  b = block(discs.Loaded, {0xBE, 0, 0, 0, 0, 10, 0, 0, 2, 0x10, 0, 0}, reinterpret_cast<uint8_t*>(sectors.data()),
            static_cast<uint32_t>(sectors.size()));
  EXPECT_EQ(aspi.Send(&b), ASPI_STATUS_COMPLETED);
  EXPECT_TRUE(sectors == discs.Bin.substr(10 * 2352, sectors.size()));

  // Failures: the status, the target's check condition and its sense key.
  b = block(discs.Loaded, {0xFF, 0, 0, 0, 0, 0}, nullptr, 0);
  // The drive answers the unknown opcode 0xFF with a check condition, target status 2, and fills
  // the sense area.
  EXPECT_EQ(aspi.Send(&b), ASPI_STATUS_ERROR);
  EXPECT_EQ(b.TargetStatus, 2);
  EXPECT_EQ(b.SenseArea[2] & 0x0F, 5);  // illegal request
  uint8_t toc[12];
  b = block(discs.Empty, {0x43, 0, 0, 0, 0, 0, 0, 0, 12, 0}, toc, sizeof toc);
  EXPECT_EQ(aspi.Send(&b), ASPI_STATUS_ERROR);
  EXPECT_EQ(b.SenseArea[2] & 0x0F, 2);  // not ready: no disc

  // An empty CDB is refused as an invalid request, and a target equal to VDriveCount() as no
  // device.
  b = block(discs.Loaded, {}, nullptr, 0);
  EXPECT_EQ(aspi.Send(&b), ASPI_STATUS_INVALID_REQUEST);
  b = block(VDriveCount(), {0x12, 0, 0, 0, 36, 0}, inquiry, sizeof inquiry);
  EXPECT_EQ(aspi.Send(&b), ASPI_STATUS_NO_DEVICE);
  // A block whose first byte is the unknown command 7; the status is both returned and stored at
  // byte 1.
  uint8_t unknown[16] = {7};
  EXPECT_EQ(aspi.Send(unknown), ASPI_STATUS_INVALID_COMMAND);
  EXPECT_EQ(unknown[1], ASPI_STATUS_INVALID_COMMAND);
  EXPECT_EQ(aspi.Send(nullptr), ASPI_STATUS_INVALID_REQUEST);
}

}  // namespace
