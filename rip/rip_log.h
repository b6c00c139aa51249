// The rip log: a text file per job that records how each track was read and what proves it, closed
// by a SHA-256 checksum line over everything above it, so that an edited log is detected.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "accuraterip/dbar.h"

struct RipLogTrack {
  int Number = 0;           // the disc's track number
  std::string File;         // as written, relative to the log's folder
  double PeakPercent = 0;   // highest sample against full scale
  uint32_t CopyCrc = 0;     // CRC-32 of the track's PCM as written
  bool HasTestCrc = false;  // the track was read twice and compared
  uint32_t TestCrc = 0;
  bool ArChecked = false;  // an AccurateRip answer was there to judge against
  ArTrackResult Ar;
  bool Reread = false;                // verified mode read it again in Paranoia mode
  std::vector<std::string> Problems;  // what the reader repaired, one line each
  bool Ok = false;                    // the file was written whole
  std::string Status;                 // the verdict's word
  std::vector<std::string> Reasons;   // why the verdict is not better, what was not covered
};

struct RipLog {
  std::string Program;                // "Brindleworth 1.4"
  std::string Drive;                  // vendor, product and revision
  std::string ReadOffset;             // "+6 samples; silence where the drive cannot overread"
  std::string Mode;                   // "Fast", "Paranoia", "Verified"
  std::vector<std::string> Settings;  // "Name: value" of what affects the audio
  std::string AccurateRip;            // the lookup's outcome: the file and found / not in the database / why it failed
  std::vector<RipLogTrack> Tracks;
};

// The log's text, ending with its checksum line "Log checksum: SHA-256 <64 hex digits>\n".
std::string FormatRipLog(const RipLog& log);

// True when text ends with a checksum line that matches everything above it; otherwise false and
// *why says what is wrong (no checksum line, or the text was changed).
bool VerifyRipLog(const std::string& text, std::string* why);
