// The drive profile: a small "key = value" text file beside the image (<image>.profile) that
// gives the virtual drive its identity, capabilities, read-method behaviour and faults.
// docs/virtual-drive.md describes every key.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

// The audio read commands a drive may answer, in the order of the program's read-method table.
enum ReadMethodId {
  kMethodMMC,
  kMethodMMC2,
  kMethodMMC3,
  kMethodRead10,
  kMethodC1,
  kMethodC2,
  kMethodC3,
  kMethodNEC,
  kMethodSony,
  kMethodGoldStar,
  kMethodMMC4,
  kReadMethodCount
};
extern const char* const kReadMethodNames[kReadMethodCount];
// True for the methods that deliver 2,352-byte sectors only after a block-length switch.
bool MethodNeedsBlockSwitch(int method);

// The largest read offset a profile may give: ten sectors, beyond any drive on record.
constexpr int kMaxOffsetFrames = 5880;
// How far a drive that overreads reaches before the disc's start and past its end, in sectors.
constexpr int32_t kOverreadSectors = 10;

enum MethodAnswer { kAnswerAudio, kAnswerZeros, kAnswerFail };

struct ScratchRange {
  int32_t First = 0, Last = 0;  // sectors, inclusive
  double Rate = 1.0;            // chance that a read of a sector in the range is damaged
  bool Stable = false;          // the same damage on every read (no rate)
  bool Flagged = true;          // the damaged bytes carry C2 error pointers
};

struct ErrorRange {
  int32_t First = 0, Last = 0;  // sectors, inclusive
  int Count = -1;               // reads that fail before the range reads well; -1 = always
};

struct DriveProfile {
  std::string Vendor = "BRINDLE";
  std::string Product = "VIRTUAL CD-ROM";
  std::string Revision = "1.0";
  std::string VendorSpecific;
  std::vector<uint8_t> Capabilities;  // page 0x2A from its page code on; empty = built-in page
  bool EmptyTray = false;
  bool MediaEvents = true;  // answers GET EVENT STATUS NOTIFICATION (older drives do not)
  int SpeedX = 0;           // 0 = as fast as the host can copy
  uint64_t Seed = 1;
  MethodAnswer Methods[kReadMethodCount] = {kAnswerAudio, kAnswerAudio, kAnswerAudio, kAnswerAudio,
                                            kAnswerFail,  kAnswerFail,  kAnswerAudio, kAnswerFail,
                                            kAnswerFail,  kAnswerAudio, kAnswerAudio};
  uint8_t Density[kReadMethodCount] = {};  // density code a block-switching method needs
  int Offset = 0;                          // every read shifted by this many stereo frames
  bool Overread = false;                   // audio reads reach kOverreadSectors into lead-in and lead-out
  double JitterRate = 0;                   // chance that a read is shifted by 1..JitterMax frames
  int JitterMax = 0;
  double SkipRate = 0;  // chance that a read drops or repeats one stereo frame
  std::vector<ScratchRange> Scratches;
  std::vector<ErrorRange> Errors;
  bool SubQ = true;        // READ CD returns formatted Q sub-channel
  bool SubRaw = true;      // READ CD returns raw P-W sub-channel
  bool C2 = true;          // READ CD returns C2 error pointers
  double QBadCrcRate = 0;  // chance that a sector's Q is read with a bad CRC
  bool QLate = false;      // the Q delivered with a sector is the one of the sector before
  double C2FalseRate = 0;  // chance that a sector read carries C2 flags without damage
};

// The profile that belongs to an image: the sheet's path with ".cue" replaced by ".profile".
std::string ProfilePathFor(const std::string& cuePath);

// Reads a profile. Errors are "<path>:<line>: <reason>".
bool LoadDriveProfile(const std::string& path, DriveProfile* profile, std::string* error);
