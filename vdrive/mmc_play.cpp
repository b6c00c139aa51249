// Audio playback as a drive's own player does it: the position advances in real time (75
// sectors per second) while playing; READ SUB-CHANNEL reports it.
#include <algorithm>
#include <cstring>

#include "vdrive/drive_model.h"
#include "vdrive/faults.h"
#include "vdrive/subchannel.h"

namespace {

// Brings the play state up to now and returns the current position.
int32_t CurrentPosition(PlayState& play) {
  if (play.Status != kPlayPlaying) return play.Anchor;
  auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(VDriveClock::now() - play.Since).count();
  int64_t position = play.Anchor + elapsed * 75 / 1000;
  if (position >= play.End) {
    play.Status = kPlayCompleted;
    play.Anchor = play.End;
    return play.End;
  }
  return int32_t(position);
}

}  // namespace

int ExecutePlay(VirtualDrive& drive, VDriveCommand& command) {
  const uint8_t* cdb = command.Cdb;
  const DiscImage& image = drive.Image;
  int64_t start, end;
  if (cdb[0] == 0x45) {  // PLAY AUDIO(10): start LBA and length
    start = int32_t(Be32(cdb + 2));
    end = start + Be16(cdb + 7);
  } else {  // PLAY AUDIO MSF: start and end times
    start = MsfToLba(cdb[3], cdb[4], cdb[5]);
    end = MsfToLba(cdb[6], cdb[7], cdb[8]);
  }
  if (end == start) return kVDriveGood;
  if (start < 0 || start >= image.LeadOut() || end < start) return FailCommand(drive, command, 0x05, 0x21, 0x00);
  int t = image.TrackAt(int32_t(start));
  if (t < 0 || image.Tracks[size_t(t)].IsData()) return FailCommand(drive, command, 0x05, 0x64, 0x00);
  // Playing stops at the end of the audio: the lead-out or the first data track after start.
  int32_t stop = image.LeadOut();
  for (size_t i = size_t(t); i < image.Tracks.size(); ++i) {
    if (image.Tracks[i].IsData() || image.Tracks[i].Session != image.Tracks[size_t(t)].Session) {
      stop = image.Tracks[i].IsData() ? image.Tracks[i].Pregap : image.Tracks[i - 1].End;
      break;
    }
  }
  drive.Play.Status = kPlayPlaying;
  drive.Play.Anchor = int32_t(start);
  drive.Play.End = int32_t(std::min<int64_t>(end, stop));
  drive.Play.Since = VDriveClock::now();
  return kVDriveGood;
}

int ExecutePauseResume(VirtualDrive& drive, VDriveCommand& command) {
  PlayState& play = drive.Play;
  int32_t position = CurrentPosition(play);
  bool resume = command.Cdb[8] & 0x01;
  if (play.Status != kPlayPlaying && play.Status != kPlayPaused)
    return FailCommand(drive, command, 0x05, 0x2C, 0x00);  // command sequence error
  if (resume && play.Status == kPlayPaused) {
    play.Status = kPlayPlaying;
    play.Since = VDriveClock::now();
  } else if (!resume && play.Status == kPlayPlaying) {
    play.Status = kPlayPaused;
    play.Anchor = position;
  }
  return kVDriveGood;
}

int ExecuteStopPlay(VirtualDrive& drive, VDriveCommand&) {
  drive.Play.Anchor = CurrentPosition(drive.Play);
  drive.Play.Status = kPlayNone;
  return kVDriveGood;
}

namespace {

// Format 2: the media catalogue number, valid (MCVAL) when the disc has one.
int DeliverCatalog(VirtualDrive& drive, VDriveCommand& command) {
  uint8_t answer[24] = {0, drive.Play.Status, 0, 20, 0x02};
  const std::string& catalog = drive.Image.Catalog;
  if (catalog.size() == 13) {
    answer[8] = 0x80;
    std::memcpy(answer + 9, catalog.data(), 13);
  }
  return Deliver(command, answer, sizeof answer, Be16(command.Cdb + 7));
}

// Format 3: the ISRC of the track named in byte 6, valid (TCVAL) when the track has one.
int DeliverIsrc(VirtualDrive& drive, VDriveCommand& command) {
  const DiscImage& image = drive.Image;
  uint8_t answer[24] = {0, drive.Play.Status, 0, 20, 0x03};
  for (const ImageTrack& track : image.Tracks) {
    if (track.Number != command.Cdb[6]) continue;
    answer[5] = uint8_t(0x10 | track.Control);
    answer[6] = uint8_t(track.Number);
    if (!track.Isrc.empty()) {
      answer[8] = 0x80;
      std::memcpy(answer + 9, track.Isrc.data(), 12);
    }
    return Deliver(command, answer, sizeof answer, Be16(command.Cdb + 7));
  }
  return FailInvalidField(drive, command);
}

}  // namespace

int ExecuteReadSubChannel(VirtualDrive& drive, VDriveCommand& command) {
  const uint8_t* cdb = command.Cdb;
  bool msf = cdb[1] & 0x02;
  bool subQ = cdb[2] & 0x40;
  uint8_t format = cdb[3];
  if (subQ && format == 0x02) return DeliverCatalog(drive, command);
  if (subQ && format == 0x03) return DeliverIsrc(drive, command);
  if (subQ && format != 0x01) return FailInvalidField(drive, command);
  const DiscImage& image = drive.Image;
  int32_t position = CurrentPosition(drive.Play);
  uint8_t answer[16] = {0, drive.Play.Status};
  if (drive.Play.Status == kPlayCompleted) drive.Play.Status = kPlayNone;  // reported once, as drives do
  if (subQ) {
    // The position comes from the last Q frame the drive read well; past the end it stays on
    // the last sector of the program area.
    int32_t heard = std::min(position, image.LeadOut() - 1);
    heard = ReportedPositionSector(image, drive.Profile, &drive.Random, heard);
    QPlace place;
    if (!LocateQ(image, heard, &place) || !place.Owner) {  // no frame of a track here: the first one
      const ImageTrack& first = image.Tracks.front();
      place.Control = first.Control;
      place.Track = uint8_t(first.Number);
      place.Index = heard < first.Start ? 0 : 1;
      place.Relative = heard - first.Start;
    }
    answer[3] = 12;
    answer[4] = 0x01;
    answer[5] = uint8_t(0x10 | place.Control);
    answer[6] = place.Track;
    answer[7] = place.Index;
    PutAddress(answer + 8, heard, msf);
    if (msf) {  // relative time counts from the track start, downwards in the pregap
      int32_t r = place.Relative < 0 ? -place.Relative : place.Relative;
      answer[12] = 0;
      answer[13] = uint8_t(r / 4500);
      answer[14] = uint8_t((r / 75) % 60);
      answer[15] = uint8_t(r % 75);
    } else {
      PutBe32(answer + 12, uint32_t(place.Relative));
    }
  }
  return Deliver(command, answer, subQ ? 16 : 4, Be16(cdb + 7));
}

int ExecuteSeek(VirtualDrive& drive, VDriveCommand& command) {
  int32_t lba = int32_t(Be32(command.Cdb + 2));
  if (lba < 0 || lba >= drive.Image.LeadOut()) return FailCommand(drive, command, 0x05, 0x21, 0x00);
  if (drive.Image.TrackAt(lba) < 0) return FailCommand(drive, command, 0x05, 0x63, 0x00, lba);
  drive.Play = PlayState();  // seeking ends play, as on a drive
  drive.Play.Anchor = lba;
  return kVDriveGood;
}
