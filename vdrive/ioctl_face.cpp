// The two device faces of a virtual drive: SG_IO as the sg/sr drivers answer it, and the
// <linux/cdrom.h> requests, carried out with the same MMC commands a kernel sends.
#include <linux/cdrom.h>
#include <scsi/sg.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "vdrive/drive_model.h"

namespace {

// Goes into driver_status whenever the command ends in CHECK CONDITION, so a caller learns that
// sense data exists even when it gave no sense buffer to receive it.
constexpr uint8_t kDriverSense = 0x08;

// Checks the header the way the sg driver does (interface 'S', a CDB of 6 to 16 bytes, no
// scatter-gather list, a buffer whenever a length is given). It then returns 0 even when the
// command fails, because the failure travels in the status fields of the header.
int SgIo(VirtualDrive* drive, sg_io_hdr_t* h) {
  if (h->interface_id != 'S') return -ENOSYS;
  if (!h->cmdp || h->cmd_len < 6 || h->cmd_len > 16 || h->iovec_count) return -EINVAL;
  if (h->dxfer_len && !h->dxferp) return -EFAULT;
  VDriveCommand command;
  command.Cdb = h->cmdp;
  command.CdbLength = h->cmd_len;
  command.Direction = h->dxfer_direction == SG_DXFER_TO_DEV ? kVDriveDataOut
                      : h->dxfer_direction == SG_DXFER_NONE ? kVDriveNoData
                                                            : kVDriveDataIn;
  command.Data = static_cast<uint8_t*>(h->dxferp);
  // A no-data transfer sends no buffer length on, so any dxfer_len given with it comes back whole
  // in resid.
  command.DataLength = command.Direction == kVDriveNoData ? 0 : h->dxfer_len;
  auto started = VDriveClock::now();
  int status = VDriveExecute(drive, command);
  h->status = uint8_t(status);
  // The masked form is the status shifted right one bit: a status of 0x02 becomes 1.
  h->masked_status = uint8_t(status >> 1);
  h->msg_status = 0;
  h->host_status = 0;
  h->driver_status = 0;
  h->sb_len_wr = 0;
  if (status == kVDriveCheckCondition) {
    h->driver_status = kDriverSense;
    if (h->sbp && h->mx_sb_len) {
      // Sense is cut to the caller's mx_sb_len. For example, a 14-byte buffer receives the first
      // 14 of the 18 fixed-format bytes.
      h->sb_len_wr = uint8_t(std::min<int>(h->mx_sb_len, sizeof command.Sense));
      std::memcpy(h->sbp, command.Sense, h->sb_len_wr);
    }
  }
  // The residual count is the part of the buffer that was not filled. For example, a 2,352-byte
  // buffer that received a 2,048-byte block gives 304.
  h->resid = int(h->dxfer_len - command.Transferred);
  h->duration = unsigned(std::chrono::duration_cast<std::chrono::milliseconds>(VDriveClock::now() - started).count());
  h->info = status == kVDriveGood ? SG_INFO_OK : SG_INFO_CHECK;
  return 0;
}

// Runs one CDB the way the cdrom driver does and maps a failure to its errno.
int Run(VirtualDrive* drive, std::initializer_list<uint8_t> cdbBytes, uint8_t* data = nullptr, uint32_t length = 0) {
  // Every packet the cdrom face builds is a 12-byte CDB with its unused tail left zero. Callers
  // pass at most 12 bytes.
  uint8_t cdb[12] = {};
  std::copy(cdbBytes.begin(), cdbBytes.end(), cdb);
  VDriveCommand command;
  command.Cdb = cdb;
  command.CdbLength = 12;
  command.Direction = data ? kVDriveDataIn : kVDriveNoData;
  command.Data = data;
  command.DataLength = length;
  if (VDriveExecute(drive, command) == kVDriveGood) return 0;
  // The sense key picks the errno: NOT READY (2) becomes ENOMEDIUM and ILLEGAL REQUEST (5) becomes
  // EINVAL. Any other key, such as a medium error from a failing read, becomes EIO.
  uint8_t key = command.Sense[2] & 0x0F;
  if (key == 0x02) return -ENOMEDIUM;
  if (key == 0x05) return -EINVAL;
  return -EIO;
}

// The CDB of a packet whose length the kernel takes from the opcode group.
int SendPacket(VirtualDrive* drive, cdrom_generic_command* cgc) {
  // The top three bits of the opcode pick the length. For example, 0x28 >> 5 = 1 gives 10 bytes
  // and 0xBE >> 5 = 5 gives 12.
  static const uint8_t groupLength[8] = {6, 10, 10, 12, 16, 12, 10, 10};
  VDriveCommand command;
  command.Cdb = cgc->cmd;
  command.CdbLength = groupLength[cgc->cmd[0] >> 5];
  command.Direction = cgc->data_direction == CGC_DATA_WRITE  ? kVDriveDataOut
                      : cgc->data_direction == CGC_DATA_READ ? kVDriveDataIn
                                                             : kVDriveNoData;
  command.Data = cgc->buffer;
  // Without a buffer the length counts as zero, so a stray buflen never lets a handler write
  // through a null pointer.
  command.DataLength = cgc->buffer ? cgc->buflen : 0;
  int status = VDriveExecute(drive, command);
  cgc->stat = status;
  if (status == kVDriveGood) return 0;
  if (cgc->sense) std::memcpy(cgc->sense, command.Sense, sizeof command.Sense);
  return -EIO;
}

// An answer's 4-byte address (0, M, S, F or a big-endian LBA) in the caller's chosen form.
void SetAddress(cdrom_addr* address, uint8_t format, const uint8_t* bytes) {
  // In MSF form byte 0 is reserved and skipped. An LBA is read as signed, so bytes FF FF FF 6A
  // give -150 instead of a huge positive number.
  if (format == CDROM_MSF) {
    address->msf.minute = bytes[1];
    address->msf.second = bytes[2];
    address->msf.frame = bytes[3];
  } else {
    address->lba = int(int32_t(Be32(bytes)));
  }
}

int ReadTocHeader(VirtualDrive* drive, cdrom_tochdr* header) {
  uint8_t answer[4];
  // READ TOC format 0 with room for only the 4-byte header, whose bytes 2 and 3 are the first and
  // last track numbers.
  if (int e = Run(drive, {0x43, 0, 0, 0, 0, 0, 0, 0, 4}, answer, 4)) return e;
  header->cdth_trk0 = answer[2];
  header->cdth_trk1 = answer[3];
  return 0;
}

int ReadTocEntry(VirtualDrive* drive, cdrom_tocentry* entry) {
  if (entry->cdte_format != CDROM_MSF && entry->cdte_format != CDROM_LBA) return -EINVAL;
  uint8_t answer[12];
  bool msf = entry->cdte_format == CDROM_MSF;
  // Asks for the descriptors starting at the wanted track. The first descriptor begins at byte 4,
  // so its track number is byte 6 and its address is bytes 8 to 11.
  if (int e = Run(drive, {0x43, uint8_t(msf ? 2 : 0), 0, 0, 0, 0, entry->cdte_track, 0, 12}, answer, 12)) return e;
  if (answer[6] != entry->cdte_track) return -EINVAL;  // the track does not exist
  entry->cdte_adr = answer[5] >> 4;
  entry->cdte_ctrl = answer[5] & 0x0F;
  SetAddress(&entry->cdte_addr, entry->cdte_format, answer + 8);
  // The data bit (0x04) of the control nibble marks a data track, which is reported as datamode 1.
  entry->cdte_datamode = (answer[5] & 0x04) ? 1 : 0;
  return 0;
}

int ReadAudio(VirtualDrive* drive, cdrom_read_audio* request) {
  // At most 75 frames, one second of audio, and the buffer must be n x 2,352 bytes (75 frames need
  // 176,400).
  if (request->nframes < 1 || request->nframes > 75 || !request->buf) return -EINVAL;
  int32_t lba;
  if (request->addr_format == CDROM_LBA)
    lba = request->addr.lba;
  else if (request->addr_format == CDROM_MSF)
    lba = MsfToLba(request->addr.msf.minute, request->addr.msf.second, request->addr.msf.frame);
  else
    return -EINVAL;
  uint32_t n = uint32_t(request->nframes);
  // The unsigned copy keeps a negative LBA's two's-complement bytes in the CDB.
  uint32_t u = uint32_t(lba);
  // READ CD with expected sector type CD-DA, a 3-byte transfer length in bytes 6 to 8, and 0xF8 in
  // byte 9 to ask for the full 2,352-byte sector.
  return Run(drive,
             {0xBE, 0x04, uint8_t(u >> 24), uint8_t(u >> 16), uint8_t(u >> 8), uint8_t(u), uint8_t(n >> 16),
              uint8_t(n >> 8), uint8_t(n), 0xF8},
             request->buf, n * CD_FRAMESIZE_RAW);
}

int SubChannel(VirtualDrive* drive, cdrom_subchnl* q) {
  if (q->cdsc_format != CDROM_MSF && q->cdsc_format != CDROM_LBA) return -EINVAL;
  uint8_t answer[16];
  uint8_t msf = q->cdsc_format == CDROM_MSF ? 0x02 : 0x00;
  // SubQ bit set (0x40) and format 1, the current position. The header is followed by ADR/control,
  // track, index, then absolute and track-relative addresses.
  if (int e = Run(drive, {0x42, msf, 0x40, 0x01, 0, 0, 0, 0, 16}, answer, 16)) return e;
  q->cdsc_audiostatus = answer[1];
  q->cdsc_adr = answer[5] >> 4;
  q->cdsc_ctrl = answer[5] & 0x0F;
  q->cdsc_trk = answer[6];
  q->cdsc_ind = answer[7];
  SetAddress(&q->cdsc_absaddr, q->cdsc_format, answer + 8);
  SetAddress(&q->cdsc_reladdr, q->cdsc_format, answer + 12);
  return 0;
}

// As the kernel's driver: READ SUB-CHANNEL format 2, the 13 digits and a NUL, zeros without one.
int Catalog(VirtualDrive* drive, cdrom_mcn* mcn) {
  uint8_t answer[24];
  if (int e = Run(drive, {0x42, 0, 0x40, 0x02, 0, 0, 0, 0, 24}, answer, 24)) return e;
  std::memset(mcn->medium_catalog_number, 0, sizeof mcn->medium_catalog_number);
  // Bit 7 of byte 8 is the MCVAL flag, and the digits start at byte 9.
  if (answer[8] & 0x80) std::memcpy(mcn->medium_catalog_number, answer + 9, 13);
  return 0;
}

}  // namespace

int VDriveIoctl(VirtualDrive* drive, unsigned long request, void* arg) {
  if (!drive) return -ENODEV;
  // These five requests carry no argument. Every other request needs a non-null arg, checked here
  // before any handler dereferences it.
  bool needsArg = request != CDROMPAUSE && request != CDROMRESUME && request != CDROMSTOP && request != CDROMEJECT &&
                  request != CDROMCLOSETRAY;
  if (needsArg && !arg) return -EFAULT;
  switch (request) {
    case SG_IO: return SgIo(drive, static_cast<sg_io_hdr_t*>(arg));
    case CDROM_SEND_PACKET: return SendPacket(drive, static_cast<cdrom_generic_command*>(arg));
    case CDROMREADTOCHDR: return ReadTocHeader(drive, static_cast<cdrom_tochdr*>(arg));
    case CDROMREADTOCENTRY: return ReadTocEntry(drive, static_cast<cdrom_tocentry*>(arg));
    case CDROMREADAUDIO: return ReadAudio(drive, static_cast<cdrom_read_audio*>(arg));
    case CDROMSUBCHNL: return SubChannel(drive, static_cast<cdrom_subchnl*>(arg));
    case CDROM_GET_MCN: return Catalog(drive, static_cast<cdrom_mcn*>(arg));
    case CDROMPLAYMSF: {
      auto* m = static_cast<cdrom_msf*>(arg);
      // PLAY AUDIO MSF takes the start M, S, F in bytes 3 to 5 and the end M, S, F in bytes 6 to
      // 8.
      return Run(drive, {0x47, 0, 0, m->cdmsf_min0, m->cdmsf_sec0, m->cdmsf_frame0, m->cdmsf_min1, m->cdmsf_sec1,
                         m->cdmsf_frame1});
    }
    // Bit 0 of byte 8 chooses resume (1) or pause (0).
    case CDROMPAUSE: return Run(drive, {0x4B, 0, 0, 0, 0, 0, 0, 0, 0});
    case CDROMRESUME: return Run(drive, {0x4B, 0, 0, 0, 0, 0, 0, 0, 1});
    case CDROMSTOP: return Run(drive, {0x4E});
    // LoEj (0x02) with Start clear opens the tray; 0x03 closes it. StartStopUnit decides from the
    // same two bits.
    case CDROMEJECT: return Run(drive, {0x1B, 0, 0, 0, 0x02});
    case CDROMCLOSETRAY: return Run(drive, {0x1B, 0, 0, 0, 0x03});
    // ENOTTY is returned for any request this face does not handle.
    default: return -ENOTTY;
  }
}
