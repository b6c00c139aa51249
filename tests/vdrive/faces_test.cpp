// The device faces: SG_IO filled in as the kernel fills it, the CD-ROM ioctls, and
// CDROM_SEND_PACKET, all sharing the one drive state with VDriveExecute.
#include <gtest/gtest.h>
#include <linux/cdrom.h>
#include <scsi/sg.h>

#include <cerrno>

#include "tests/vdrive/fixtures.h"

namespace {

// Drives one stamped image through the Linux-style entry points: SG_IO headers, the CD-ROM ioctls
// and CDROM_SEND_PACKET. Each call goes to VDriveIoctl, which answers as the kernel would, with
// status fields, residual counts and sense data or negative errno values. The Disc fixture has two
// audio tracks at LBA 0 and 150, a data track at 300 and the lead-out at 450. One test sets the
// block length through VDriveExecute and then reads through SG_IO, so both paths must act on the
// same drive state.
struct Disc {
  ScratchDir Dir;
  VirtualDrive* Drive = nullptr;
  Disc() {
    WriteStampedBin(Dir.File("a.bin"), 450);
    Drive = InsertImage(Dir,
                        "FILE \"a.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
                        "    INDEX 01 00:02:00\n  TRACK 03 MODE1/2352\n    INDEX 01 00:04:00\n");
  }
};

// The data direction follows the buffer length, so a zero length sends no data. The sense buffer
// is capped at 32 bytes, and the timeout is given in milliseconds.
sg_io_hdr_t SgHeader(uint8_t* cdb, int cdbLength, void* data, unsigned length, uint8_t* sense) {
  sg_io_hdr_t h{};
  h.interface_id = 'S';
  h.dxfer_direction = length ? SG_DXFER_FROM_DEV : SG_DXFER_NONE;
  h.cmd_len = uint8_t(cdbLength);
  h.cmdp = cdb;
  h.dxferp = data;
  h.dxfer_len = length;
  h.sbp = sense;
  h.mx_sb_len = 32;
  h.timeout = 15000;
  return h;
}

TEST(SgIo, GoodAndCheckConditionAnswers) {
  Disc disc;
  uint8_t sense[32] = {};
  uint8_t inquiry[6] = {0x12, 0, 0, 0, 96, 0};
  uint8_t data[100] = {};
  sg_io_hdr_t h = SgHeader(inquiry, 6, data, 100, sense);
  ASSERT_EQ(VDriveIoctl(disc.Drive, SG_IO, &h), 0);
  EXPECT_EQ(h.status, 0);
  EXPECT_EQ(h.info & SG_INFO_OK_MASK, unsigned(SG_INFO_OK));
  // INQUIRY allocates 96 bytes, so 4 bytes of the 100-byte buffer stay unfilled.
  EXPECT_EQ(h.resid, 4);  // 96 of 100 bytes
  EXPECT_EQ(data[0], 0x05);

  // 0x01C2 is LBA 450, the first sector past the last track. The drive answers CHECK CONDITION
  // (status 0x02, which masked_status shows shifted right as 0x01) with driver_status 0x08, which
  // flags the 18-byte sense as valid. The sense is key 5 with ASC 0x21, and nothing is
  // transferred, so resid is the full 2352.
  uint8_t read[12] = {0xBE, 0, 0, 0, 0x01, 0xC2, 0, 0, 1, 0xF8, 0, 0};  // LBA 450: the lead-out
  uint8_t sector[2352];
  h = SgHeader(read, 12, sector, sizeof sector, sense);
  ASSERT_EQ(VDriveIoctl(disc.Drive, SG_IO, &h), 0);
  EXPECT_EQ(h.status, 0x02);
  EXPECT_EQ(h.masked_status, 0x01);
  EXPECT_EQ(h.driver_status, 0x08);
  EXPECT_EQ(h.sb_len_wr, 18);
  EXPECT_EQ(h.resid, 2352);
  EXPECT_EQ(sense[2], 0x05);
  EXPECT_EQ(sense[12], 0x21);
  EXPECT_EQ(h.info & SG_INFO_OK_MASK, unsigned(SG_INFO_CHECK));

  h = SgHeader(read, 12, sector, sizeof sector, sense);
  // An interface id other than 'S' gives -ENOSYS, and a command length of 20 gives -EINVAL.
  h.interface_id = 'Q';
  EXPECT_EQ(VDriveIoctl(disc.Drive, SG_IO, &h), -ENOSYS);
  h = SgHeader(read, 20, sector, sizeof sector, sense);
  EXPECT_EQ(VDriveIoctl(disc.Drive, SG_IO, &h), -EINVAL);
}

// A block length set through one face holds for the others: the drive has one state.
TEST(SgIo, SharesTheDriveStateWithTheOtherFaces) {
  Disc disc;
  // The block length is set through VDriveExecute, so a READ(10) of 2352 bytes through SG_IO
  // succeeds only if both faces share that state.
  ASSERT_EQ(SetBlockLength(disc.Drive, 2352, 0x00).SenseText(), "good");
  uint8_t read10[10] = {0x28, 0, 0, 0, 0, 20, 0, 0, 1, 0};
  uint8_t sense[32], sector[2352];
  sg_io_hdr_t h = SgHeader(read10, 10, sector, sizeof sector, sense);
  ASSERT_EQ(VDriveIoctl(disc.Drive, SG_IO, &h), 0);
  ASSERT_EQ(h.status, 0);
  EXPECT_EQ(sector[7], StampByte(0, 20, 7));
}

TEST(CdromIoctl, TocEntriesAndAudio) {
  Disc disc;
  cdrom_tochdr header{};
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMREADTOCHDR, &header), 0);
  EXPECT_EQ(header.cdth_trk0, 1);
  EXPECT_EQ(header.cdth_trk1, 3);

  cdrom_tocentry entry{};
  entry.cdte_track = 2;
  entry.cdte_format = CDROM_MSF;
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMREADTOCENTRY, &entry), 0);
  // MSF addresses include the 150-frame offset, so track 2 at LBA 150 reads as 300 frames
  // (00:04:00).
  EXPECT_EQ(entry.cdte_addr.msf.minute * 4500 + entry.cdte_addr.msf.second * 75 + entry.cdte_addr.msf.frame, 300);
  entry = {};
  entry.cdte_track = 3;
  entry.cdte_format = CDROM_LBA;
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMREADTOCENTRY, &entry), 0);
  EXPECT_EQ(entry.cdte_addr.lba, 300);
  // Control bit 0x04 marks track 3 as a data track.
  EXPECT_EQ(entry.cdte_ctrl, 0x04);
  entry.cdte_track = CDROM_LEADOUT;
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMREADTOCENTRY, &entry), 0);
  EXPECT_EQ(entry.cdte_addr.lba, 450);
  entry.cdte_track = 7;
  EXPECT_EQ(VDriveIoctl(disc.Drive, CDROMREADTOCENTRY, &entry), -EINVAL);

  std::vector<uint8_t> audio(2 * CD_FRAMESIZE_RAW);
  cdrom_read_audio request{};
  request.addr.lba = 160;
  request.addr_format = CDROM_LBA;
  request.nframes = 2;
  request.buf = audio.data();
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMREADAUDIO, &request), 0);
  EXPECT_EQ(audio[2352 + 5], StampByte(0, 161, 5));
  // LBA 300 is on the data track, so the audio read is refused.
  request.addr.lba = 300;  // data track
  EXPECT_EQ(VDriveIoctl(disc.Drive, CDROMREADAUDIO, &request), -EINVAL);
  request.nframes = 76;
  EXPECT_EQ(VDriveIoctl(disc.Drive, CDROMREADAUDIO, &request), -EINVAL);
}

TEST(CdromIoctl, PlayerAndTray) {
  Disc disc;
  // The fields are start minute, second and frame, then end minute, second and frame. 00:04:00 to
  // 00:06:00 is LBA 150 to 300, which is all of track 2.
  cdrom_msf play{0, 4, 0, 0, 6, 0};  // 00:04:00 = LBA 150, track 2
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMPLAYMSF, &play), 0);
  cdrom_subchnl q{};
  q.cdsc_format = CDROM_LBA;
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMSUBCHNL, &q), 0);
  EXPECT_EQ(q.cdsc_audiostatus, CDROM_AUDIO_PLAY);
  EXPECT_EQ(q.cdsc_trk, 2);
  EXPECT_GE(q.cdsc_absaddr.lba, 150);
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMPAUSE, nullptr), 0);
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMSUBCHNL, &q), 0);
  EXPECT_EQ(q.cdsc_audiostatus, CDROM_AUDIO_PAUSED);
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMRESUME, nullptr), 0);
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMSTOP, nullptr), 0);
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMSUBCHNL, &q), 0);
  EXPECT_EQ(q.cdsc_audiostatus, CDROM_AUDIO_NO_STATUS);

  // While the tray is open, TOC requests fail with -ENOMEDIUM. After CDROMCLOSETRAY the disc
  // answers again.
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMEJECT, nullptr), 0);
  cdrom_tochdr header{};
  EXPECT_EQ(VDriveIoctl(disc.Drive, CDROMREADTOCHDR, &header), -ENOMEDIUM);
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROMCLOSETRAY, nullptr), 0);
  EXPECT_EQ(VDriveIoctl(disc.Drive, CDROMREADTOCHDR, &header), 0);
  EXPECT_EQ(VDriveIoctl(disc.Drive, CDROMVOLCTRL, &header), -ENOTTY);
  EXPECT_EQ(VDriveIoctl(disc.Drive, CDROMREADTOCHDR, nullptr), -EFAULT);
}

TEST(CdromIoctl, SendPacketCarriesFullTocAndSense) {
  Disc disc;
  uint8_t buffer[2048] = {};
  request_sense sense{};
  cdrom_generic_command cgc{};
  // The CDB asks for READ TOC format 2 (full TOC) with the MSF bit set and an allocation of 0x0800
  // (2048 bytes).
  uint8_t fullToc[12] = {0x43, 0x02, 0x02, 0, 0, 0, 0, 0x08, 0x00};
  std::copy(fullToc, fullToc + 12, cgc.cmd);
  cgc.buffer = buffer;
  cgc.buflen = sizeof buffer;
  cgc.data_direction = CGC_DATA_READ;
  cgc.sense = &sense;
  ASSERT_EQ(VDriveIoctl(disc.Drive, CDROM_SEND_PACKET, &cgc), 0);
  // The length field counts itself out: 2 header bytes plus six 11-byte descriptors. The first
  // descriptor's point byte sits 3 bytes past the 4-byte header.
  EXPECT_EQ(((buffer[0] << 8) | buffer[1]), 2 + 11 * 6);  // A0, A1, A2 and three tracks
  EXPECT_EQ(buffer[4 + 3], 0xA0);

  cgc = {};
  uint8_t cdText[12] = {0x43, 0, 0x05, 0, 0, 0, 0, 0, 4};
  std::copy(cdText, cdText + 12, cgc.cmd);
  cgc.buffer = buffer;
  cgc.buflen = 4;
  cgc.data_direction = CGC_DATA_READ;
  cgc.sense = &sense;
  // The sheet has no CD-Text, so the request fails. The packet path reports this as -EIO, with the
  // status and the sense copied out.
  EXPECT_EQ(VDriveIoctl(disc.Drive, CDROM_SEND_PACKET, &cgc), -EIO);
  EXPECT_EQ(cgc.stat, 0x02);
  EXPECT_EQ(sense.sense_key, 0x05);
  EXPECT_EQ(sense.asc, 0x24);
}

}  // namespace
