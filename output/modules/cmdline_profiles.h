// Profiles of the command-line encoder in cmdline.ini: [encoders] numEncoders
// and enc1..encN name the profiles in list order; each profile's section holds
// filePath, params and ext. The file in the config dir is the user's; while it
// does not exist, the profiles shipped in the program folder's cmdline.ini are
// read instead, and the first save starts from a copy of them.
#pragma once
#include <string>
#include <vector>

struct CmdProfileData {
  std::string FilePath;  // the encoder program: a path, or a name looked up on PATH
  std::string Params;    // parameter template (see cmdline_args.h)
  std::string Ext;       // extension of the encoder's output, without the dot
};

// The file the profiles are read from now.
std::string CmdProfileFile();
// The profile names in list order ("enc1".."encN"; a missing or damaged count
// reads as 0).
std::vector<std::string> ListCmdProfiles();
// A profile's three keys, each empty when missing (at most 259 bytes each).
CmdProfileData ReadCmdProfile(const std::string &name);
// Saves a profile: a name without filePath yet is appended to the list. false,
// with nothing saved, when the name or a value would not read back as given (a
// line break, ']', a zero byte, a blank at either end, more than 63 bytes of
// name or 259 of a value) or the file cannot be written.
bool SaveCmdProfile(const std::string &name, const CmdProfileData &profile);
// Removes a profile from the list and its section; false when it is not listed
// or the file cannot be written.
bool DeleteCmdProfile(const std::string &name);
