// Writes a CD image of synthetic music: <Name>.bin (raw 2,352-byte sectors), <Name>.cue with
// CD-Text lines, and <Name>.profile for the virtual drive.
#pragma once
#include <string>
#include <vector>

struct DiscTrackSpec {
  int Seconds = 20;
  bool Quiet = false;  // mastered some 20 dB lower, so that normalisation has work to do
  std::string Title;
};

struct DiscSpec {
  std::string Folder;
  std::string Name = "demo";
  std::string Title;  // disc TITLE; no CD-Text lines at all when Title and Performer are empty
  std::string Performer;
  std::string Catalog;  // CATALOG: a media catalogue number of 13 digits; none when empty
  std::vector<DiscTrackSpec> Tracks;
  uint64_t Seed = 1;
  std::string Profile;  // text of the drive profile written beside the image
};

// The built-in demo disc: four tracks of 12 to 22 seconds, the third one quiet.
DiscSpec DemoDiscSpec(const std::string& folder);
// The profile written with the demo disc: a well-behaved drive whose READ CD methods return audio.
extern const char* const kDemoProfile;

// Writes the three files; false with a one-line reason on failure.
bool WriteDisc(const DiscSpec& spec, std::string* error);
