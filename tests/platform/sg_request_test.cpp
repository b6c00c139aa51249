/*
 * Checks how BuildSgIoHeader turns an SgCommand into a Linux SG_IO header. Here the transfer
 * direction follows the flag bits: 0x08 reads from the device and wins over 0x10, which writes to
 * it. The timeout depends on the opcode, and the CDB, data and sense buffers are passed through.
 * Malformed commands are refused.
 */
#include "platform/sg_request.h"

#include <gtest/gtest.h>

namespace {

TEST(SgRequest, DirectionTimeOutAndBuffersFollowTheCommand) {
  uint8_t data[2352];
  uint8_t sense[32];
  struct Case {
    const char* Name;
    uint8_t Opcode;
    uint8_t CdbLength;
    uint8_t Flags;
    uint32_t Length;
    int Direction;
    unsigned TimeOut;
  } cases[] = {
      {"INQUIRY", 0x12, 6, 0x48, 36, SG_DXFER_FROM_DEV, 2000},
      {"READ CD", 0xBE, 12, 0x48, sizeof data, SG_DXFER_FROM_DEV, 15000},
      {"MODE SELECT", 0x55, 10, 0x50, 16, SG_DXFER_TO_DEV, 15000},
      {"both flags: data in wins", 0x28, 10, 0x18, 2048, SG_DXFER_FROM_DEV, 15000},
      {"no direction flag", 0x4B, 10, 0x40, 16, SG_DXFER_NONE, 15000},
      {"no data", 0x1B, 6, 0x50, 0, SG_DXFER_NONE, 15000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Only the opcode byte is set; the other CDB bytes stay zero.
    uint8_t cdb[16] = {c.Opcode};
    // The sense length 14 is smaller than the 32-byte buffer, so mx_sb_len must come from the
    // command, not from the buffer's size.
    SgCommand command{cdb, c.CdbLength, c.Flags, data, c.Length, sense, 14};
    sg_io_hdr_t header;
    ASSERT_TRUE(BuildSgIoHeader(command, &header));
    EXPECT_EQ(header.interface_id, 'S');
    EXPECT_EQ(header.cmdp, cdb);
    EXPECT_EQ(header.cmd_len, c.CdbLength);
    EXPECT_EQ(header.dxfer_direction, c.Direction);
    EXPECT_EQ(header.timeout, c.TimeOut);
    EXPECT_EQ(header.sbp, sense);
    EXPECT_EQ(header.mx_sb_len, 14);
    bool moves = c.Direction != SG_DXFER_NONE;
    // With no direction the data pointer and length are cleared, even when the command gives a
    // length (16 in the "no direction flag" case).
    EXPECT_EQ(header.dxferp, moves ? static_cast<void*>(data) : nullptr);
    EXPECT_EQ(header.dxfer_len, moves ? c.Length : 0u);
  }
}

TEST(SgRequest, MalformedCommandsAreRefused) {
  uint8_t cdb[16] = {0x12};
  uint8_t data[8];
  // Each entry is refused for one reason: a CDB length of 0, a CDB length of 17 (more than 16), no
  // CDB, or a data length of 8 with no buffer.
  const SgCommand bad[] = {
      {cdb, 0, 0x48, data, 8, nullptr, 0},
      {cdb, 17, 0x48, data, 8, nullptr, 0},
      {nullptr, 6, 0x48, data, 8, nullptr, 0},
      {cdb, 6, 0x48, nullptr, 8, nullptr, 0},
  };
  for (const SgCommand& command : bad) {
    sg_io_hdr_t header;
    // A nonzero value set first shows that a refusal still resets interface_id to 0.
    header.interface_id = 'X';
    EXPECT_FALSE(BuildSgIoHeader(command, &header));
    EXPECT_EQ(header.interface_id, 0);
  }
}

}  // namespace
