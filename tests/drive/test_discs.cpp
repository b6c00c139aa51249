/*
 * Builds disc images on disk for the tests and puts them into virtual drives. WriteTestDisc and
 * WriteCorpusDisc write a CUE sheet with its audio file, and an optional profile, into a folder
 * that MakeTempFolder creates and records for removal at process exit. InsertTestDisc loads a
 * sheet into a virtual drive and finds the drive letter and SCSI address that the enumeration
 * gives it. Audio sectors carry a four-byte position marker that SectorMarker reads back, so a
 * test can tell which file sector a read returned.
 */
#include "tests/drive/test_discs.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "drive/aspi.h"
#include "drive/pass_through.h"
#include "platform/device.h"
#include "vdrive/vdrive.h"

namespace {

// Removes the folders the tests made when the process ends.
struct MadeFolders {
  std::vector<std::string> Paths;
  // Runs when the function-local static in MakeTempFolder is destroyed at process exit; errors
  // from remove_all go into the ignored code, so a folder that is already gone does not throw.
  ~MadeFolders() {
    std::error_code ignored;
    for (const std::string& path : Paths) std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

std::string MakeTempFolder() {
  // Static, so the list lives until exit and its destructor removes every folder recorded here.
  static MadeFolders made;
  std::string pattern = (std::filesystem::temp_directory_path() / "bw-test-XXXXXX").string();
  // mkdtemp fills in the XXXXXX of pattern in place; on failure an empty path is returned and
  // nothing is recorded.
  if (!mkdtemp(pattern.data())) return {};
  made.Paths.push_back(pattern);
  return pattern;
}

std::string TestDiscFolder() {
  // Made on the first call only; every later call returns the same folder.
  static const std::string folder = MakeTempFolder();
  return folder;
}

std::string WriteTestDisc(const std::string& folder, const std::string& name, const TestDisc& disc) {
  // An existing sheet means the image was already written (and, for TestDiscFolder, already
  // inserted), so its files are left untouched.
  if (access((folder + "/" + name + ".cue").c_str(), F_OK) == 0) return folder + "/" + name + ".cue";
  const std::string bin = folder + "/" + name + ".bin";
  const int fd = open(bin.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::string cue = disc.ExtraCue;
  if (!disc.CdTextPacks.empty()) {
    std::ofstream(folder + "/" + name + ".cdt", std::ios::binary)
        .write(reinterpret_cast<const char*>(disc.CdTextPacks.data()), std::streamsize(disc.CdTextPacks.size()));
    cue += "CDTEXTFILE \"" + name + ".cdt\"\n";
  }
  cue += "FILE \"" + name + ".bin\" BINARY\n";
  // sector counts the BIN sectors so far and is each track's start; session starts at 0 so the
  // first track always emits a REM SESSION line.
  long sector = 0;
  int session = 0;
  for (size_t i = 0; i < disc.Tracks.size(); ++i) {
    const TestTrack& track = disc.Tracks[i];
    if (track.Session != session) {
      session = track.Session;
      cue += "REM SESSION " + std::to_string(session) + "\n";
    }
    char line[96];
    // The start is written as MSF at 75 frames a second: the second of two 300-sector tracks
    // starts at sector 300, which is 00:04:00.
    std::snprintf(line, sizeof line, "  TRACK %02d %s\n    INDEX 01 %02ld:%02ld:%02ld\n", disc.FirstNumber + int(i),
                  track.Data ? "MODE1/2352" : "AUDIO", sector / 4500, sector / 75 % 60, sector % 75);
    cue += line;
    if (!track.Title.empty()) cue += "    TITLE \"" + track.Title + "\"\n";
    // Only audio tracks get markers, each written alone at its sector's offset, so the rest of the
    // file is holes that read as zero.
    for (int s = 0; s < track.Sectors && !track.Data; ++s) {
      // Plus one so that the first sector's marker is 1 and no audio sector reads as all zero.
      const uint32_t marker = uint32_t(sector + s + 1);
      const uint8_t bytes[4] = {uint8_t(marker), uint8_t(marker >> 8), uint8_t(marker >> 16), uint8_t(marker >> 24)};
      if (pwrite(fd, bytes, 4, off_t(sector + s) * 2352) != 4) break;
    }
    sector += track.Sectors;
  }
  // Sets the BIN to the full length of all tracks, which covers the data tracks and the tail of
  // the last audio sector.
  if (ftruncate(fd, off_t(sector) * 2352) != 0) sector = 0;
  close(fd);
  std::ofstream(folder + "/" + name + ".cue") << cue;
  if (!disc.Profile.empty()) std::ofstream(folder + "/" + name + ".profile") << disc.Profile;
  return folder + "/" + name + ".cue";
}

DriveAddress InsertTestDisc(const std::string& cuePath, uint32_t interfaceCode, VirtualDrive** model) {
  std::string error;
  const int index = VDriveInsert(cuePath, &error);
  if (model) *model = index >= 0 ? VDriveAt(index) : nullptr;
  DriveAddress drive;
  // A negative index matches no device, so the letter stays 0 and the empty address (Interface 0)
  // is returned.
  for (const DriveDeviceEntry& device : ListDriveDevices())
    if (index >= 0 && device.VirtualIndex == index) drive.DriveLetter = device.Letter;
  // The letter's SCSI address is the drive's address on the ASPI layer's virtual host adapter.
  if (!drive.DriveLetter || !GetScsiAddress(drive)) return {};
  drive.Interface = interfaceCode;
  // Each access method keeps only the part of the address it uses: ASPI the SCSI triple, IOCTL the
  // letter, pass-through both.
  if (interfaceCode == kInterfaceAspi) drive.DriveLetter = 0;
  if (interfaceCode == kInterfaceIoctl) drive.HA = drive.TGT = drive.LUN = 0;
  return drive;
}

namespace {

// Frames of an mm:ss:ff text at fixed positions: 01:02:03 gives (1 * 60 + 2) * 75 + 3 = 4653.
int Frames(const std::string& msf) {
  return (std::stoi(msf.substr(0, 2)) * 60 + std::stoi(msf.substr(3, 2))) * 75 + std::stoi(msf.substr(6, 2));
}

void PutLe32(std::string* out, uint32_t value) {
  for (int i = 0; i < 4; ++i) out->push_back(char(value >> (8 * i)));
}

// Silence of the given number of sectors, written sparse: a WAVE header, or nothing before it.
void WriteSilence(const std::string& path, bool wave, int32_t sectors) {
  // The header built below is 44 bytes, and the RIFF size leaves out its first 8, hence 36 +
  // bytes.
  const uint32_t bytes = uint32_t(sectors) * 2352;
  std::string header;
  if (wave) {
    header = "RIFF";
    PutLe32(&header, 36 + bytes);
    header += "WAVEfmt ";
    PutLe32(&header, 16);
    header += std::string("\x01\x00\x02\x00", 4);
    PutLe32(&header, 44100);
    PutLe32(&header, 44100 * 4);
    header += std::string("\x04\x00\x10\x00", 4);
    header += "data";
    PutLe32(&header, bytes);
  }
  std::ofstream(path, std::ios::binary) << header;
  // resize_file extends past the header without writing, so the silence is sparse zeros.
  std::filesystem::resize_file(path, header.size() + bytes);
}

}  // namespace

CorpusDisc WriteCorpusDisc(const std::string& name, const std::string& profile) {
  CorpusDisc disc;
  std::ifstream in(std::string(BW_CORPUS_DIR "/images/") + name);
  std::stringstream text;
  text << in.rdbuf();
  const std::string sheet = text.str();
  std::istringstream words(sheet);
  std::string word, audio;
  int32_t shift = 0, fileEnd = 0;
  bool wave = false;
  // Reads the sheet word by word; ISRC and INDEX write to the last track, so they must come after
  // a TRACK line.
  while (words >> word) {
    if (word == "FILE") {
      std::getline(words, word);
      // The file name is the text between the first and the last double quote of the rest of the
      // FILE line.
      audio = word.substr(word.find('"') + 1, word.rfind('"') - word.find('"') - 1);
      wave = word.find("WAVE") != std::string::npos;
    } else if (word == "TRACK") {
      disc.Tracks.emplace_back();
      words >> disc.Tracks.back().Number;
    } else if (word == "PREGAP") {
      words >> word;
      // Pregap frames are not in the file, so they move the disc positions of every later index
      // but not fileEnd.
      shift += Frames(word);
    } else if (word == "ISRC") {
      words >> disc.Tracks.back().Isrc;
    } else if (word == "INDEX") {
      int number;
      words >> number >> word;
      // fileEnd measures the audio file in frames and reaches 600 frames past the last index read.
      fileEnd = std::max(fileEnd, Frames(word) + 600);  // the last track runs ten seconds on
      if (number == 0) disc.Tracks.back().Index0 = Frames(word) + shift;
      if (number == 1) disc.Tracks.back().Index1 = Frames(word) + shift;
    }
  }
  const std::string folder = MakeTempFolder();
  const std::string base = name.substr(0, name.rfind('.'));
  // The sheet is copied unchanged, so its FILE line names the silence written beside it.
  disc.Cue = folder + "/" + name;
  std::ofstream(disc.Cue, std::ios::binary) << sheet;
  if (!profile.empty()) std::ofstream(folder + "/" + base + ".profile") << profile;
  WriteSilence(folder + "/" + audio, wave, fileEnd);
  return disc;
}

bool LoadTestAspiLayer() { return LoadAspiLayer(BW_PROGRAM_DIR "/libwnaspi32.so"); }

uint32_t SectorMarker(const uint8_t* sector) {
  // Inverse of the little-endian marker that WriteTestDisc writes.
  return uint32_t(sector[0]) | uint32_t(sector[1]) << 8 | uint32_t(sector[2]) << 16 | uint32_t(sector[3]) << 24;
}
