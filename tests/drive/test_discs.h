// Disc images for the drive, disc and CLI tests: a CUE sheet with one BIN file (and a drive
// profile or CD-Text packs beside it) written into a fresh temporary folder, inserted into a
// virtual drive through the same calls the program uses.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "drive/drive_address.h"

struct TestTrack {
  bool Data = false;
  int Sectors = 300;
  int Session = 1;
  std::string Title = {};  // a TITLE line for the CD-Text the drive builds
};

struct TestDisc {
  std::vector<TestTrack> Tracks;
  int FirstNumber = 1;
  std::string Profile;               // drive profile text; none when empty
  std::vector<uint8_t> CdTextPacks;  // raw 18-byte packs for CDTEXTFILE; none when empty
  std::string ExtraCue;              // lines put before the first FILE line (TITLE, PERFORMER)
};

// A fresh empty folder under the system's temporary folder.
std::string MakeTempFolder();
// One folder for the images of this process (a virtual drive stays for the whole process, so an
// image written here once is inserted once, however many tests use it).
std::string TestDiscFolder();

// Writes the image into folder as <name>.cue, unless that sheet is there already. Every audio sector's first four bytes
// hold its position in the BIN file plus one (little-endian), the rest of the sector is zero; data sectors are zero.
std::string WriteTestDisc(const std::string& folder, const std::string& name, const TestDisc& disc);

// Inserts the image into a virtual drive and returns its address for the access method given
// (1 ASPI, 2 pass-through, 3 IOCTL) as the enumeration lists it; Interface 0 when the drive
// cannot be reached.
struct VirtualDrive;
// *model, when given, receives the drive model (for VDriveSetObserver).
DriveAddress InsertTestDisc(const std::string& cuePath, uint32_t interfaceCode, VirtualDrive** model = nullptr);

// The libwnaspi32.so the build put into the program folder, loaded once.
bool LoadTestAspiLayer();

// A CUE sheet of the test corpus (tests/corpus/images) as the disc it describes, written into a
// fresh folder (with the profile beside it when given) next to silence that stands in for its
// audio file, which the corpus does not hold. The tracks' INDEX 00 and INDEX 01 are disc
// positions (the sheets have one file; PREGAP lines move what follows), Index0 -1 without one.
struct CorpusTrack {
  int Number = 0;
  int32_t Index0 = -1;
  int32_t Index1 = -1;
  std::string Isrc;
};
struct CorpusDisc {
  std::string Cue;
  std::vector<CorpusTrack> Tracks;
};
CorpusDisc WriteCorpusDisc(const std::string& name, const std::string& profile = "");

// The byte pattern WriteTestDisc puts into the sector at file position `index`.
uint32_t SectorMarker(const uint8_t* sector);

#include "host/host.h"

// A host that records what the engine shows and asks, and answers questions with Answer.
struct RecordingHost : Host {
  std::vector<std::string> Messages;  // "title: text"
  std::vector<std::string> Questions;
  bool Answer = false;
  void ShowMessage(const std::string& title, const std::string& text, MessageIcon) override {
    Messages.push_back(title + ": " + text);
  }
  bool AskYesNo(const std::string&, const std::string& question) override {
    Questions.push_back(question);
    return Answer;
  }
  void SetStatusText(const std::string&) override {}
  void UpdateSelectionInfo() override {}
  void RunOnUiThread(const std::function<void()>& fn) override { fn(); }
  int ChooseRow(RowChoice, const std::string&, const std::vector<std::string>&, int) override { return -1; }
};
