// READ TOC/PMA/ATIP: format 0 (track descriptors), 1 (session information), 2 (full TOC with
// POINT A0/A1/A2 per session) and 5 (CD-Text packs).
#include <vector>

#include "vdrive/drive_model.h"

namespace {

// ADR 1 goes in the high nibble and the track's control bits in the low one, so control 0x04 gives
// 0x14.
uint8_t AdrControl(const ImageTrack& track) { return uint8_t(0x10 | track.Control); }

// Format 0 writes a 4-byte header with the first and last track numbers. It then adds an 8-byte
// descriptor for each track numbered at or above startTrack, plus a lead-out descriptor (0xAA)
// with the last track's control.
int TrackDescriptors(VirtualDrive& drive, VDriveCommand& command, bool msf, int startTrack) {
  const DiscImage& image = drive.Image;
  std::vector<uint8_t> answer(4);
  answer[2] = uint8_t(image.Tracks.front().Number);
  answer[3] = uint8_t(image.Tracks.back().Number);
  // 0xAA passes this check even though it is above the last track; a startTrack of 0 lists every
  // track.
  if (startTrack > image.Tracks.back().Number && startTrack != 0xAA) return FailInvalidField(drive, command);
  auto add = [&](uint8_t adrControl, uint8_t number, int32_t lba) {
    uint8_t d[8] = {0, adrControl, number, 0};
    PutAddress(d + 4, lba, msf);
    answer.insert(answer.end(), d, d + 8);
  };
  for (const ImageTrack& track : image.Tracks)
    if (track.Number >= startTrack) add(AdrControl(track), uint8_t(track.Number), track.Start);
  add(AdrControl(image.Tracks.back()), 0xAA, image.LeadOut());
  // The length counts the bytes after itself: three tracks give 4 + 4 × 8 = 36 bytes and a length
  // of 34.
  PutBe16(answer.data(), uint32_t(answer.size() - 2));
  return Deliver(command, answer.data(), answer.size(), Be16(command.Cdb + 7));
}

// Format 1 fixes the first-session byte at 1. The single descriptor gives the first track of the
// last session and its start.
int SessionInformation(VirtualDrive& drive, VDriveCommand& command, bool msf) {
  const DiscImage& image = drive.Image;
  // FirstTrack is an index into Tracks, not a track number.
  const ImageTrack& first = image.Tracks[size_t(image.Sessions.back().FirstTrack)];
  uint8_t answer[12] = {0, 10, 1, uint8_t(image.Sessions.back().Number), 0, AdrControl(first), uint8_t(first.Number),
                        0};
  PutAddress(answer + 8, first.Start, msf);
  return Deliver(command, answer, sizeof answer, Be16(command.Cdb + 7));
}

// Full TOC: addresses are always minutes, seconds, frames of the absolute time.
int FullToc(VirtualDrive& drive, VDriveCommand& command) {
  const DiscImage& image = drive.Image;
  std::vector<uint8_t> answer(4);
  answer[2] = uint8_t(image.Sessions.front().Number);
  answer[3] = uint8_t(image.Sessions.back().Number);
  // Each descriptor holds the session, ADR/control and TNO 0, then POINT, four zero bytes, and
  // PMIN, PSEC, PFRAME.
  auto add = [&](int session, uint8_t adrControl, uint8_t point, uint8_t pmin, uint8_t psec, uint8_t pframe) {
    uint8_t d[11] = {uint8_t(session), adrControl, 0, point, 0, 0, 0, 0, pmin, psec, pframe};
    answer.insert(answer.end(), d, d + 11);
  };
  for (const ImageSession& session : image.Sessions) {
    const ImageTrack& first = image.Tracks[size_t(session.FirstTrack)];
    const ImageTrack& last = image.Tracks[size_t(session.LastTrack)];
    // Any Mode 2 track in the session makes A0's PSEC 0x20; otherwise it is 0x00.
    bool xa = false;
    for (int t = session.FirstTrack; t <= session.LastTrack; ++t)
      xa = xa || image.Tracks[size_t(t)].Mode == kModeMode2_2336 || image.Tracks[size_t(t)].Mode == kModeMode2_2352;
    add(session.Number, AdrControl(first), 0xA0, uint8_t(first.Number), xa ? 0x20 : 0x00, 0);
    add(session.Number, AdrControl(last), 0xA1, uint8_t(last.Number), 0, 0);
    uint8_t leadOut[4];
    // Only the last three of the four address bytes are used, as minutes, seconds and frames.
    PutAddress(leadOut, session.LeadOut, true);
    add(session.Number, AdrControl(last), 0xA2, leadOut[1], leadOut[2], leadOut[3]);
    for (int t = session.FirstTrack; t <= session.LastTrack; ++t) {
      const ImageTrack& track = image.Tracks[size_t(t)];
      uint8_t start[4];
      PutAddress(start, track.Start, true);
      add(session.Number, AdrControl(track), uint8_t(track.Number), start[1], start[2], start[3]);
    }
  }
  PutBe16(answer.data(), uint32_t(answer.size() - 2));
  return Deliver(command, answer.data(), answer.size(), Be16(command.Cdb + 7));
}

int CdText(VirtualDrive& drive, VDriveCommand& command) {
  const std::vector<uint8_t>& packs = drive.Image.CdText;
  if (packs.empty()) return FailInvalidField(drive, command);  // as drives answer a disc without CD-Text
  std::vector<uint8_t> answer(4);
  answer.insert(answer.end(), packs.begin(), packs.end());
  PutBe16(answer.data(), uint32_t(answer.size() - 2));
  return Deliver(command, answer.data(), answer.size(), Be16(command.Cdb + 7));
}

}  // namespace

// The format is taken from the low nibble of byte 2. The MSF bit matters only to formats 0 and 1,
// and byte 6 is format 0's starting track.
int ExecuteReadToc(VirtualDrive& drive, VDriveCommand& command) {
  const uint8_t* cdb = command.Cdb;
  bool msf = cdb[1] & 0x02;
  switch (cdb[2] & 0x0F) {
    case 0: return TrackDescriptors(drive, command, msf, cdb[6]);
    case 1: return SessionInformation(drive, command, msf);
    case 2: return FullToc(drive, command);
    case 5: return CdText(drive, command);
    default: return FailInvalidField(drive, command);
  }
}
