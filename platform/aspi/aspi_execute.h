// Running an ASPI execute block as a Linux SG_IO request: the same request and the same reading
// of its outcome for a real sg device and for a virtual drive.
#pragma once
#include <scsi/sg.h>

#include <cstdint>
#include <functional>

#include "platform/aspi/wnaspi32.h"

// Fills the SG_IO header for the block: its CDB, data buffer and direction (flag 0x08 in, 0x10
// out), the time-out of the command, and the block's own sense area (SenseLength bytes, at most
// 16). Returns false for a block that cannot be sent (CDB length 0 or above 16, data without a
// buffer).
bool AspiBlockToSgIo(AspiExecuteBlock* block, sg_io_hdr_t* header);

// Writes the outcome into the block: TargetStatus and HostAdapterStatus from the kernel's answer,
// Status ASPI_STATUS_COMPLETED when the request went through and the target reported GOOD,
// ASPI_STATUS_ERROR otherwise (including a failed ioctl, sendResult < 0).
void AspiBlockFromSgIo(AspiExecuteBlock* block, const sg_io_hdr_t& header, int sendResult);

// Builds the request, sends it with send (returns 0 or -errno, as the SG_IO ioctl), reads the
// outcome back; a block that cannot be sent gets ASPI_STATUS_INVALID_REQUEST. Returns the Status.
uint8_t ExecuteAspiBlock(AspiExecuteBlock* block, const std::function<int(sg_io_hdr_t*)>& send);
