// Building a Linux SG_IO request (struct sg_io_hdr) from a command record. Shared by the ASPI
// layer's SCSI-generic backend and the pass-through path, so both send the same request.
#pragma once
#include <scsi/sg.h>

#include <cstdint>

struct SgCommand {
  const uint8_t* Cdb = nullptr;
  uint8_t CdbLength = 0;  // 1 to 16
  uint8_t Flags = 0;      // 0x08 data in, 0x10 data out (0x08 wins when both are set)
  void* Data = nullptr;
  uint32_t DataLength = 0;
  uint8_t* Sense = nullptr;
  uint8_t SenseLength = 0;
};

// Time-outs in milliseconds: INQUIRY answers at once or not at all; everything else may spin up
// the disc first.
constexpr unsigned kSgInquiryTimeoutMs = 2000;
constexpr unsigned kSgTimeoutMs = 15000;

// Fills *header for SG_IO. Returns false, leaving *header cleared, when the command cannot be sent:
// a CDB length outside 1..16, a missing CDB, or data length without a buffer.
bool BuildSgIoHeader(const SgCommand& command, sg_io_hdr_t* header);

// True when a request the SG_IO ioctl accepted also succeeded: the target reported GOOD and
// neither the host adapter nor the driver reported an error (the kernel marks any of them in
// info with SG_INFO_CHECK). A drive's CHECK CONDITION (a read error, an unknown command, no
// disc) is a failure even though the ioctl itself returned 0.
bool SgIoSucceeded(const sg_io_hdr_t& header);
