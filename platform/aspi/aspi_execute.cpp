/*
 * Translates an ASPI execute block into an SG_IO header, hands that header to a caller-supplied
 * sender, and writes the answer back into the block. ExecuteAspiBlock runs these steps in order,
 * so the block is read the same way whichever device the sender reaches.
 */
#include "platform/aspi/aspi_execute.h"

#include <algorithm>

#include "platform/sg_request.h"

bool AspiBlockToSgIo(AspiExecuteBlock* block, sg_io_hdr_t* header) {
  SgCommand command;
  command.Cdb = block->Cdb;
  command.CdbLength = block->CdbLength;
  command.Flags = block->Flags;
  command.Data = block->DataPointer;
  command.DataLength = block->DataLength;
  command.Sense = block->SenseArea;
  // SenseLength comes from the caller and may exceed the 16-byte SenseArea; clamping keeps the
  // sense buffer inside the block, e.g. 32 becomes 16.
  command.SenseLength = std::min<uint8_t>(block->SenseLength, sizeof block->SenseArea);
  return BuildSgIoHeader(command, header);
}

void AspiBlockFromSgIo(AspiExecuteBlock* block, const sg_io_hdr_t& header, int sendResult) {
  // A nonzero send result means the ioctl itself failed, so the header's status fields are not
  // read and both block status bytes are zeroed.
  if (sendResult != 0) {
    block->HostAdapterStatus = 0;
    block->TargetStatus = 0;
    block->Status = ASPI_STATUS_ERROR;
    return;
  }
  block->HostAdapterStatus = static_cast<uint8_t>(header.host_status);
  block->TargetStatus = header.status;
  block->Status = SgIoSucceeded(header) ? ASPI_STATUS_COMPLETED : ASPI_STATUS_ERROR;
}

uint8_t ExecuteAspiBlock(AspiExecuteBlock* block, const std::function<int(sg_io_hdr_t*)>& send) {
  sg_io_hdr_t header;
  // The assignment stores the status in the block and also returns it.
  if (!AspiBlockToSgIo(block, &header)) return block->Status = ASPI_STATUS_INVALID_REQUEST;
  AspiBlockFromSgIo(block, header, send(&header));
  return block->Status;
}
