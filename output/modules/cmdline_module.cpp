#include "output/modules/cmdline_module.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <string>

#include "config/settings.h"
#include "output/modules/cmdline_args.h"
#include "output/modules/cmdline_profiles.h"
#include "output/modules/encoder_process.h"
#include "output/modules/module_failure.h"
#include "output/modules/registry.h"
#include "output/modules/wav_module.h"
#include "platform/text_util.h"

namespace {

struct CmdLineTrack {
  std::string ProfileName;
  CmdProfileData Profile;
  std::string Intermediate;  // the WAV file the encoder reads
  std::string Output;        // the file the encoder writes, the job's FullPath
  TemplateValues Values;
  bool Open = false;
};
CmdLineTrack gCmd;

std::string FolderOf(const std::string &path) {
  size_t slash = path.rfind('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

bool NonEmptyFile(const std::string &path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && st.st_size > 0;
}

// The encoder starts in a folder of its own, where a relative path would point elsewhere.
std::string Absolute(const std::string &path) {
  std::error_code error;
  std::filesystem::path full = std::filesystem::absolute(path, error);
  return error ? path : full.string();
}

int32_t Fail(std::vector<std::string> lines) {
  SetModuleFailureDetail(std::move(lines));
  return 0;
}

}  // namespace

int32_t CmdLineOpen(OutputJob *job) {
  gCmd = CmdLineTrack{};
  gCmd.ProfileName = ModuleSettings().CmdProfile;
  gCmd.Profile = ReadCmdProfile(gCmd.ProfileName);
  // The extension is used whole; none, or "wav", would make the output the
  // intermediate file itself, so the intermediate then gets a name of its own.
  std::string ext = gCmd.Profile.Ext.empty() ? "wav" : gCmd.Profile.Ext;
  const bool sameName = EqualsNoCase(ext, "wav");
  const size_t nameEnd = std::strlen(job->FullPath);
  if (sameName) {
    if (nameEnd + 3 >= sizeof job->FullPath) return 0;
    std::memcpy(job->FullPath + nameEnd, ".in", 4);
  }
  int32_t opened = WavOpen(job);
  if (!opened) return 0;
  gCmd.Intermediate = job->FullPath;
  std::string output = std::string(job->FullPath, nameEnd) + "." + ext;
  if (output.size() >= sizeof job->FullPath) {
    WavClose();
    unlink(gCmd.Intermediate.c_str());
    return 0;
  }
  std::memcpy(job->FullPath, output.c_str(), output.size() + 1);
  gCmd.Output = output;
  gCmd.Values = {Absolute(gCmd.Intermediate),
                 Absolute(gCmd.Output),
                 std::to_string(job->TrackIndex),
                 job->Title,
                 job->Artist,
                 job->Album,
                 job->Year,
                 job->Genre,
                 job->Comment};
  gCmd.Open = true;
  return opened;
}

uint32_t CmdLineWrite(const void *pcm, uint32_t length) { return WavWrite(pcm, length); }

int32_t CmdLineClose() {
  if (!gCmd.Open) return 0;
  gCmd.Open = false;
  if (!WavClose()) return Fail({"The intermediate file " + gCmd.Intermediate + " could not be written."});
  const std::string &program = gCmd.Profile.FilePath;
  if (program.empty())
    return Fail({"The encoder profile \"" + gCmd.ProfileName +
                 "\" names no encoder program (cmdline.ini: " + CmdProfileFile() + ")."});
  std::vector<std::string> args;
  std::string error;
  if (!BuildEncoderArguments(gCmd.Profile.Params, gCmd.Values, &args, &error))
    return Fail({"The encoder profile \"" + gCmd.ProfileName + "\" cannot be used: " + error + "."});
  // A file left by an earlier rip must not pass for this encoder's output.
  unlink(gCmd.Output.c_str());
  // The encoder starts in its own folder, or, for a bare program name, in the
  // output folder.
  std::string folder = FolderOf(program);
  EncoderRun run = RunEncoderProgram(program, args, folder.empty() ? FolderOf(gCmd.Output) : folder);
  std::string failure = DescribeEncoderFailure(program, run);
  if (failure.empty() && !NonEmptyFile(gCmd.Output)) failure = program + " finished without writing " + gCmd.Output;
  if (!failure.empty()) {
    std::vector<std::string> lines{failure + "; the intermediate file " + gCmd.Intermediate + " is kept."};
    lines.insert(lines.end(), run.StderrTail.begin(), run.StderrTail.end());
    return Fail(std::move(lines));
  }
  if (ModuleSettings().CmdDelete) unlink(gCmd.Intermediate.c_str());
  return 1;
}
