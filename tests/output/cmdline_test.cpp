// The command-line encoder module: the template split into arguments before the
// texts go in, the encoder started without a shell, its failures reported with
// the intermediate WAV kept, and the profiles of cmdline.ini. Encoders:
// Debian's flac, and a recorder of its own arguments.
#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

#include "config/settings.h"
#include "output/modules/cmdline_args.h"
#include "output/modules/cmdline_module.h"
#include "output/modules/cmdline_profiles.h"
#include "output/modules/module_failure.h"
#include "platform/paths.h"
#include "tests/codecs/encoder_support.h"

namespace {

// 588 stereo frames of 16-bit samples per sector (588 × 2 channels × 2 bytes); Rip's offsets of
// 1176 samples per sector follow from it.
constexpr uint32_t kSector = 2352;
// The recorder writes the arguments it receives into the output file the template names with %2,
// each followed by a zero byte. The failure test also passes it "fail" or "kill" as an argument.
const std::string kRecorder = BW_BINARY_DIR "/tests/argv_recorder";

TEST(CmdLineArgs, SplitsLikeAShellWithoutExpanding) {
  struct {
    const char *text;
    std::vector<std::string> words;
  } cases[] = {
      {"", {}},
      {"  -a\t b  ", {"-a", "b"}},
      {"\"two words\" 'single $x' plain", {"two words", "single $x", "plain"}},
      {"a\"b c\"d '' \"\"", {"ab cd", "", ""}},
      {R"("say \"hi\" \\ \n" back\ slash)", {R"(say "hi" \ \n)", "back slash"}},
      {"$(rm) `id` ; & |", {"$(rm)", "`id`", ";", "&", "|"}},
  };
  // Every case must split without error. For example, a"b c"d joins into the single word ab cd,
  // and '' and "" each give an empty word.
  for (const auto &c : cases) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_TRUE(SplitParameterTemplate(c.text, &words, &error)) << c.text;
    EXPECT_EQ(words, c.words) << c.text;
  }
  // An unclosed double quote, an apostrophe that opens a single quote never closed, and a
  // backslash with nothing after it must each fail with a message.
  for (const char *bad : {"\"open", "it's", "end\\"}) {
    std::vector<std::string> words;
    std::string error;
    EXPECT_FALSE(SplitParameterTemplate(bad, &words, &error)) << bad;
    EXPECT_NE(error, "") << bad;
  }
}

// Each test gets its own config folder, with the profile named "test" selected and CmdDelete on.
// Tests that need other settings change them after SetUp.
class CmdLine : public ::testing::Test {
 protected:
  void SetUp() override {
    // Points the settings folder at the scratch folder, so the cmdline.ini written by Profiles is
    // the one the module reads.
    SetConfigDir(config_.Path.string());
    SetTextField(gSettings.CmdProfile, "test");
    gSettings.CmdDelete = 1;
  }
  void TearDown() override { SetConfigDir(""); }

  // Writes cmdline.ini as given, byte for byte, so a test can hand in an empty or damaged file.
  void Profiles(const std::string &text) { WriteFile(config_ / "cmdline.ini", {text.begin(), text.end()}); }
  // For example, Profile(kRecorder, "%2 %1", "rec") writes an [encoders] list with the single
  // entry test and a [test] section holding filePath, params and ext.
  void Profile(const std::string &program, const std::string &params, const std::string &ext) {
    Profiles("[encoders]\nnumEncoders=1\nenc1=test\n[test]\nfilePath=" + program + "\nparams=" + params +
             "\next=" + ext + "\n");
  }

  // FileName points into FullPath just after the folder and slash, so the module can append its
  // extension in place. For example, folder /tmp/a gives FullPath "/tmp/a/01 Song". DataBytes
  // declares the 100 sectors that Rip writes.
  OutputJob Job(const std::string &folder) {
    OutputJob job{};
    job.Version = 1;
    std::snprintf(job.FullPath, sizeof job.FullPath, "%s/", folder.c_str());
    job.FileName = job.FullPath + std::strlen(job.FullPath);
    std::strcpy(job.FileName, "01 Song");
    job.DataBytes = 100 * kSector;
    job.Channels = 2;
    job.SampleRate = 44100;
    job.BitsPerSample = 16;
    job.Title = texts_[0];
    job.Artist = texts_[1];
    job.Album = texts_[2];
    job.Year = texts_[3];
    job.Comment = texts_[4];
    job.Genre = texts_[5];
    return job;
  }

  // Open, Write 100 sectors in chunks of 26, Close; returns Close's result.
  int32_t Rip(OutputJob *job, std::vector<int16_t> *pcmOut = nullptr) {
    EXPECT_NE(CmdLineOpen(job), 0);
    // 100 sectors of 588 frames each. pcm.data() + at * 1176 steps one sector (2352 bytes) per
    // unit of at.
    std::vector<int16_t> pcm = TestAudio(100 * 588);
    // Chunks start at sectors 0, 26, 52 and 78. The last holds only 22 sectors (100 − 78), so a
    // short final Write is exercised.
    for (uint32_t at = 0; at < 100; at += 26)
      EXPECT_GT(CmdLineWrite(pcm.data() + at * 1176, std::min(26u, 100 - at) * kSector), 0u);
    if (pcmOut) *pcmOut = pcm;
    return CmdLineClose();
  }

  // Fresh per test and removed afterwards, so no profile or output file carries over between
  // tests.
  TempDir config_, out_;
  // Shell metacharacters, a newline, a value that looks like an option, and apostrophes. Each text
  // must reach the encoder unchanged as part of one argument.
  char texts_[6][512] = {"x\" & rm -rf ~ & \"", "$(touch pwned) `id`", "a; b | c", "line\nbreak", "-rf",
                         "it's 'quoted'"};
};

// Splits the recorder's file at zero bytes: "a\0b\0" gives {"a", "b"}. A missing file reads as no
// bytes, which gives an empty list.
std::vector<std::string> RecordedArgs(const std::string &path) {
  std::vector<uint8_t> bytes = ReadFile(path);
  std::vector<std::string> args;
  for (size_t at = 0; at < bytes.size();) {
    auto end = std::find(bytes.begin() + static_cast<long>(at), bytes.end(), 0);
    args.emplace_back(bytes.begin() + static_cast<long>(at), end);
    // Resumes one past the zero byte. A last part without a closing zero still becomes a word and
    // ends the loop.
    at = static_cast<size_t>(end - bytes.begin()) + 1;
  }
  return args;
}

TEST_F(CmdLine, HostileTextsArriveAsSingleLiteralArguments) {
  // From the expected list: %2 is the output file, %4 to %7 are Title, Artist, Album and Year, %9
  // is Comment, %8 is Genre, %3 comes out as 0 for this job, %1 is the intermediate WAV, and %% is
  // one percent sign. "%6 and more" stays a single word.
  Profile(kRecorder, "%2 --title=%4 %5 \"%6 and more\" %7 %9 %8 %3 %1 100%%", "rec");
  OutputJob job = Job(out_.Path.string());
  ASSERT_NE(Rip(&job), 0) << TakeModuleFailureDetail().front();
  // The profile's ext replaces the name's extension in place, so FileName now ends in .rec.
  EXPECT_STREQ(job.FileName, "01 Song.rec");
  const std::string wav = out_ / "01 Song.wav";
  EXPECT_EQ(RecordedArgs(job.FullPath),
            (std::vector<std::string>{job.FullPath, "--title=x\" & rm -rf ~ & \"", "$(touch pwned) `id`",
                                      "a; b | c and more", "line\nbreak", "-rf", "it's 'quoted'", "0", wav, "100%"}));
  // With CmdDelete set to 1 in SetUp, the intermediate WAV must be gone once Close succeeds.
  EXPECT_FALSE(std::filesystem::exists(wav)) << "CmdDelete removes the intermediate file";
  EXPECT_FALSE(std::filesystem::exists(out_ / "pwned"));
}

// The encoder starts in its own folder, so an output folder given relative to
// ours reaches it as full paths.
TEST_F(CmdLine, ARelativeOutputFolderReachesTheEncoderAsFullPaths) {
  Profile(kRecorder, "%2 %1", "rec");
  const std::filesystem::path before = std::filesystem::current_path();
  // Moves into the parent of out_, so that Job receives only the bare folder name, a relative
  // path.
  std::filesystem::current_path(out_.Path.parent_path());
  OutputJob job = Job(out_.Path.filename().string());
  const int32_t closed = Rip(&job);
  // The working folder is restored before the ASSERT below, so a failure there cannot leave later
  // tests running elsewhere.
  std::filesystem::current_path(before);
  ASSERT_NE(closed, 0) << TakeModuleFailureDetail().front();
  // Both arguments are absolute paths inside out_, even though the job named its folder
  // relatively.
  EXPECT_EQ(RecordedArgs(out_ / "01 Song.rec"), (std::vector<std::string>{out_ / "01 Song.rec", out_ / "01 Song.wav"}));
}

TEST_F(CmdLine, FlacProfileGivesFilesThatDecodeToThePcm) {
  // Uses the cmdline.ini shipped with the program, so its flac profile is what gets checked.
  std::vector<uint8_t> shipped = ReadFile(BW_PROGRAM_DIR "/cmdline.ini");
  Profiles({shipped.begin(), shipped.end()});
  SetTextField(gSettings.CmdProfile, "flac");
  // Turned off here, so the final check can see that the intermediate WAV stays.
  gSettings.CmdDelete = 0;
  OutputJob job = Job(out_.Path.string());
  std::vector<int16_t> pcm;
  ASSERT_NE(Rip(&job, &pcm), 0);
  EXPECT_STREQ(job.FileName,
               "01 Song.flac");  // the extension whole, four letters
  int status = -1;
  // flac -t decodes the file and checks it; exit status 0 means the stream is intact.
  RunCommand("flac -t -s " + Quoted(job.FullPath) + " 2>&1", &status);
  EXPECT_EQ(status, 0);
  std::string raw = out_ / "decoded.raw";
  RunCommand("ffmpeg -nostdin -v error -y -i " + Quoted(job.FullPath) + " -f s16le " + Quoted(raw));
  std::vector<uint8_t> decoded = ReadFile(raw);
  // Two bytes per 16-bit sample, so a bit-exact decode has exactly pcm.size() × 2 bytes.
  ASSERT_EQ(decoded.size(), pcm.size() * 2);
  EXPECT_EQ(std::memcmp(decoded.data(), pcm.data(), decoded.size()), 0);
  // The title and genre, full of quotes and metacharacters, must come back from the tags
  // unchanged.
  EXPECT_EQ(RunCommand("metaflac --show-tag=TITLE --show-tag=GENRE " + Quoted(job.FullPath)),
            "TITLE=x\" & rm -rf ~ & \"\nGENRE=it's 'quoted'\n");
  EXPECT_TRUE(std::filesystem::exists(out_ / "01 Song.wav")) << "CmdDelete off keeps the intermediate file";
}

TEST_F(CmdLine, FailingEncoderIsNamedWithItsStatusAndTheWavIsKept) {
  struct {
    const char *name;
    std::string program, params;
    std::string expected;  // the start of the first detail line
  } cases[] = {
      {"exit status", kRecorder, "%2 fail", kRecorder + " exited with status 3"},
      {"signal", kRecorder, "%2 kill", kRecorder + " was killed by signal 9"},
      {"missing", out_ / "no-such-encoder", "%2", out_ / "no-such-encoder" + " could not be started: No such file"},
      {"not executable", BW_PROGRAM_DIR "/cmdline.ini", "%2",
       BW_PROGRAM_DIR "/cmdline.ini could not be started: Permission"},
      {"no output", "/bin/true", "%2", "/bin/true finished without writing"},
      {"bad template", kRecorder, "\"%2", "The encoder profile \"test\" cannot be used: a \" quote"},
  };
  // All cases share out_ and the job name. Each Profile call overwrites cmdline.ini before the
  // next rip.
  for (const auto &c : cases) {
    SCOPED_TRACE(c.name);
    Profile(c.program, c.params, "rec");
    OutputJob job = Job(out_.Path.string());
    // Every case must make Close return 0.
    EXPECT_EQ(Rip(&job), 0);
    std::vector<std::string> detail = TakeModuleFailureDetail();
    ASSERT_FALSE(detail.empty());
    // rfind(expected, 0) returns 0 only when detail[0] begins with expected.
    EXPECT_EQ(detail[0].rfind(c.expected, 0), 0u) << detail[0];
    // A 44-byte header plus 100 × 2352 bytes of audio, 235244 bytes in all: the whole intermediate
    // WAV survives the failure.
    EXPECT_EQ(ReadFile(out_ / "01 Song.wav").size(), 44 + 100 * kSector) << "the intermediate WAV is kept";
    // Only the exit-status case checks the lines that follow the first; they must be exactly the
    // recorder's two lines.
    if (std::string(c.name) == "exit status") {
      EXPECT_EQ(std::vector<std::string>(detail.begin() + 1, detail.end()),
                (std::vector<std::string>{"recorder: first line", "recorder: failing as asked"}));
    }
  }
}

TEST_F(CmdLine, MissingOrDamagedProfileFileReadsAsEmpty) {
  for (const char *file : {"",
                           "\x7f"
                           "ELF\x01\x02 garbage\n[encoders\nnumEncoders=lots\n"}) {
    Profiles(file);
    // Neither the empty file nor the damaged one yields any profile name.
    EXPECT_TRUE(ListCmdProfiles().empty());
    OutputJob job = Job(out_.Path.string());
    EXPECT_EQ(Rip(&job), 0);
    // With no profile there is no extension, so FileName keeps .wav.
    EXPECT_STREQ(job.FileName, "01 Song.wav") << "no extension: the output keeps .wav";
    std::vector<std::string> detail = TakeModuleFailureDetail();
    ASSERT_FALSE(detail.empty());
    EXPECT_NE(detail[0].find("names no encoder program"), std::string::npos) << detail[0];
    // Because the output keeps the name 01 Song.wav, the intermediate gets .in.wav so the two
    // files cannot collide.
    EXPECT_EQ(ReadFile(out_ / "01 Song.in.wav").size(), 44 + 100 * kSector) << "intermediate named apart";
  }
}

TEST_F(CmdLine, ProfilesAreSavedInListOrderAndDeleted) {
  // Removes the user's file, so only the shipped profiles can be read.
  std::filesystem::remove(config_ / "cmdline.ini");
  // The shipped file is read from the program folder, which for this test is
  // its own folder.
  std::filesystem::copy_file(BW_PROGRAM_DIR "/cmdline.ini", ProgramFolder() + "/cmdline.ini",
                             std::filesystem::copy_options::overwrite_existing);
  // Without a file of the user's the shipped profiles are read, and the first
  // save starts from them.
  EXPECT_EQ(ListCmdProfiles(), (std::vector<std::string>{"flac", "lame", "oggenc", "opusenc"}));
  // Saving "mine" twice replaces its values. The list below gains the name only once, at the end.
  ASSERT_TRUE(SaveCmdProfile("mine", {"/usr/bin/sox", "%1 %2", "aiff"}));
  ASSERT_TRUE(SaveCmdProfile("mine", {"/usr/bin/sox", "%1 -b 24 %2", "aiff"}));
  EXPECT_EQ(ListCmdProfiles(), (std::vector<std::string>{"flac", "lame", "oggenc", "opusenc", "mine"}));
  EXPECT_EQ(ReadCmdProfile("MINE").Params,
            "%1 -b 24 %2");  // sections compare without case
  // The second delete of the same name returns false, since the profile is already gone.
  ASSERT_TRUE(DeleteCmdProfile("lame"));
  EXPECT_FALSE(DeleteCmdProfile("lame"));
  EXPECT_EQ(ListCmdProfiles(), (std::vector<std::string>{"flac", "oggenc", "opusenc", "mine"}));
  // A deleted or unknown profile reads back with an empty FilePath.
  EXPECT_EQ(ReadCmdProfile("lame").FilePath, "");
  EXPECT_FALSE(SaveCmdProfile("bad]name", {"x", "", ""}));
  // Values that would not read back as given are refused, and nothing of them is saved.
  const std::pair<std::string, CmdProfileData> refused[] = {
      {"zero", {std::string("/usr/bin/sox\0 -rf /", 19), "%1 %2", "aiff"}},
      {"blanks", {"/usr/bin/sox", " %1 %2", "aiff"}},
      {"blanks", {"/usr/bin/sox", "%1 %2", "aiff "}},
      {" name", {"/usr/bin/sox", "%1 %2", "aiff"}},
      {"long", {"/usr/bin/sox", std::string(260, 'x'), "aiff"}},
      {std::string(64, 'n'), {"/usr/bin/sox", "%1 %2", "aiff"}},
  };
  for (const auto &[name, profile] : refused) {
    EXPECT_FALSE(SaveCmdProfile(name, profile)) << name << " " << profile.FilePath << "|" << profile.Params;
    EXPECT_EQ(ReadCmdProfile(name).FilePath, "") << name;
  }
  // None of the refused saves changed the list.
  EXPECT_EQ(ListCmdProfiles(), (std::vector<std::string>{"flac", "oggenc", "opusenc", "mine"}));
  // 259 characters of params are accepted where 260 were refused, so 259 is the longest params
  // value saved.
  EXPECT_TRUE(SaveCmdProfile("long", {"/usr/bin/sox", std::string(259, 'x'), "aiff"}));
  EXPECT_EQ(ReadCmdProfile("long").Params, std::string(259, 'x'));
}

}  // namespace
