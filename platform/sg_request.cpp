/*
 * Turns an SgCommand into an SG_IO request header and judges whether the ioctl's completed request
 * succeeded.
 */
#include "platform/sg_request.h"

#include <cstring>

bool BuildSgIoHeader(const SgCommand& command, sg_io_hdr_t* header) {
  // Clearing first zeroes every field not set below. It also gives a rejected command the cleared
  // header the declaration promises.
  std::memset(header, 0, sizeof *header);
  if (command.Cdb == nullptr || command.CdbLength == 0 || command.CdbLength > 16) return false;
  if (command.DataLength > 0 && command.Data == nullptr) return false;

  header->interface_id = 'S';
  header->cmdp = const_cast<unsigned char*>(command.Cdb);
  header->cmd_len = command.CdbLength;
  // Data in is tested first, so it wins when both flags are set. A data length with neither flag
  // transfers nothing.
  if (command.DataLength == 0)
    header->dxfer_direction = SG_DXFER_NONE;
  else if (command.Flags & 0x08)
    header->dxfer_direction = SG_DXFER_FROM_DEV;
  else if (command.Flags & 0x10)
    header->dxfer_direction = SG_DXFER_TO_DEV;
  else
    header->dxfer_direction = SG_DXFER_NONE;
  if (header->dxfer_direction != SG_DXFER_NONE) {
    header->dxferp = command.Data;
    header->dxfer_len = command.DataLength;
  }
  header->sbp = command.Sense;
  // Without a sense buffer the length is 0, so the kernel writes no sense data.
  header->mx_sb_len = command.Sense ? command.SenseLength : 0;
  header->timeout = command.Cdb[0] == 0x12 ? kSgInquiryTimeoutMs : kSgTimeoutMs;
  return true;
}

bool SgIoSucceeded(const sg_io_hdr_t& header) {
  return (header.info & SG_INFO_OK_MASK) == SG_INFO_OK && header.status == 0 && header.host_status == 0;
}
