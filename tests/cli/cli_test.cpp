// The CLI as users run it: the real binary on disc images, its JSON read back by Python.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

#include "config/settings_store.h"
#include "output/modules/acm_lookup.h"
#include "rip/rip_log.h"
#include "tests/cli/cli_fixture.h"
#include "tests/cli/cli_runner.h"
#include "tests/drive/test_discs.h"
#include "tests/output/test_support.h"

namespace {

TEST_F(CliTest, TocAndCdTextAsJson) {
  TestDisc disc;
  disc.FirstNumber = 3;
  // The first title is upper case and holds a backslash, for the capitalizing and escaping checked
  // below.
  disc.Tracks = {{false, 22000, 1, "ROCK'N ROLL \\ LIVE"}, {false, 750}, {true, 900, 2}};
  disc.ExtraCue = "TITLE \"Album\"\nPERFORMER \"Band\"\n";
  const std::string cue = Disc("json", disc);

  CliRun toc = Run({"--image", cue, "toc", "--json"});
  ASSERT_EQ(toc.Status, 0) << toc.Err;
  EXPECT_EQ(JsonEval(toc.Out, "[d['nodisc'], d['first'], d['last'], len(d['tracks'])]"), "[False, 3, 5, 3]");
  // Rows count from 0 while numbers start at 3. Times and sizes match 75 sectors a second and 2352
  // bytes a sector, rounded down to whole megabytes of 1048576 bytes: 22000 sectors are 293 s,
  // 04:53, and 51744000 bytes, 49 MB. The data track starts at 22750, right after the first two,
  // and is listed 12300 sectors long, 11400 more than the 900 the image gives it.
  EXPECT_EQ(JsonEval(toc.Out,
                     "[(t['row'], t['number'], t['title'], t['time'], t['size'], t['data'], t['start'], "
                     "t['length']) for t in d['tracks']]"),
            "[(0, 3, 'Track 1', '04:53', '49 MB', False, 0, 22000), (1, 4, 'Track 2', '00:10', '1 MB', False, "
            "22000, 750), (2, 5, 'Data Track', '02:44', '27 MB', True, 22750, 12300)]");

  // The disc starts at track 3, so its CD-Text for track 3 belongs to row 0.
  CliRun text = Run({"--image", cue, "--set", "CapitalizeCDText=1", "cdtext", "--json"});
  ASSERT_EQ(text.Status, 0) << text.Err;
  EXPECT_EQ(JsonEval(text.Out,
                     "[d['strings'], d['tracks'][0]['title'], d['tracks'][2]['album'], "
                     "d['tracks'][1]['artist']]"),
            "[3, \"Rock'n Roll \\\\ Live\", 'Album', 'Band']");
  // --set lasted for that run only: nothing was saved.
  EXPECT_FALSE(std::filesystem::exists(config + "/settings.reg"));
}

TEST_F(CliTest, NoDiscIsNoFailure) {
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  // With an empty tray, toc still exits 0: JSON reports nodisc with no tracks, and plain output is
  // a single message.
  disc.Profile = "tray = empty\n";
  CliRun run = Run({"--image", Disc("empty-tray", disc), "--json", "toc"});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(JsonEval(run.Out, "[d['nodisc'], d['tracks']]"), "[True, []]");
  run = Run({"--image", Disc("empty-tray", disc), "toc"});
  EXPECT_EQ(run.Out, "No CD in current drive\n");
}

TEST_F(CliTest, DrivesListsEveryAccessMethod) {
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  disc.Profile = "vendor = TOLVANE\nproduct = CLI DRIVE\nrevision = 9.9\n";
  CliRun run = Run({"--json", "--image", Disc("listed", disc), "drives"});
  ASSERT_EQ(run.Status, 0) << run.Err;
  // The same drive is listed once per access method; the set drops repeats, and the last field
  // tells only whether a letter is given: ASPI lists the drive without one, the other two with
  // one.
  EXPECT_EQ(JsonEval(run.Out,
                     "sorted(set((x['interface'], x['vendor'], x['product'], x['revision'], x['letter'] != '') "
                     "for x in d if x['product'] == 'CLI DRIVE'))"),
            "[('ASPI', 'TOLVANE', 'CLI DRIVE', '9.9', False), ('IOCTL_CDROM', 'TOLVANE', 'CLI DRIVE', '9.9', True), "
            "('SCSI Pass Through', 'TOLVANE', 'CLI DRIVE', '9.9', True)]");
}

TEST_F(CliTest, DriveChoosesAmongTheDrivesOfTheEnvironment) {
  TestDisc one, two;
  one.Tracks = {{false, 300}};
  two.Tracks = {{false, 300}, {false, 300}};
  // Each image path, separated by colons, becomes a virtual drive; the variable reaches only the
  // child's environment.
  const std::string images = "BRINDLEWORTH_VDRIVES=" + Disc("env-one", one) + ":" + Disc("env-two", two);
  CliRun drives = Run({"--json", "drives"}, {images});
  ASSERT_EQ(drives.Status, 0) << drives.Err;
  // Every letter that some drive has, real drives included, deduplicated and sorted.
  const std::string letters = JsonEval(drives.Out, "''.join(sorted(set(x['letter'] for x in d if x['letter'])))");
  ASSERT_GE(letters.size(), 2u);
  // The virtual drives take the last two letters, in the order they were listed.
  for (size_t i : {size_t(0), size_t(1)}) {
    // For i 0 this takes the second-to-last letter, which must show env-one's single track; for i
    // 1 the last letter, with env-two's two tracks.
    const std::string letter(1, letters[letters.size() - 2 + i]);
    CliRun toc = Run({"--json", "--drive", letter, "toc"}, {images});
    EXPECT_EQ(toc.Status, 0) << toc.Err;
    EXPECT_EQ(JsonEval(toc.Out, "len(d['tracks'])"), std::to_string(i + 1)) << letter;
  }
  CliRun missing = Run({"--drive", "Y", "toc"}, {images});
  // A letter no drive has is a failure of the run, status 1, with exactly this one line on stderr.
  EXPECT_EQ(missing.Status, 1);
  EXPECT_EQ(missing.Err, "Error: no CD drive has the letter Y\n");
}

TEST_F(CliTest, DetectStoresTheMethodTheCurrentAccessMethodFinds) {
  TestDisc disc;
  disc.Tracks = {{false, 300}, {false, 300}};
  disc.Profile = "read.MMC = zeros\n";
  const std::string cue = Disc("detect", disc);
  struct Case {
    const char* interfaceCode;
    const char* method;
    const char* stored;
  };
  // Each case picks the access method by its Interface code, runs detect, and reads ReadMethod
  // back in a separate run, so the value must have been saved: codes 1 and 2 find MMC2, stored as
  // 1; code 3 finds MMC, stored as 0.
  for (const Case& c : {Case{"1", "MMC2\n", "1\n"}, Case{"2", "MMC2\n", "1\n"}, Case{"3", "MMC\n", "0\n"}}) {
    CliRun run = Run({"--set", std::string("Interface=") + c.interfaceCode, "--image", cue, "detect"});
    EXPECT_EQ(run.Status, 0) << run.Err;
    EXPECT_EQ(run.Out, c.method) << "interface " << c.interfaceCode;
    EXPECT_EQ(Run({"settings", "get", "ReadMethod"}).Out, c.stored) << "interface " << c.interfaceCode;
  }
  TestDisc data;
  data.Tracks = {{true, 300}};
  // A disc holding only a data track makes detect fail with status 1.
  CliRun run = Run({"--image", Disc("data-only", data), "detect"});
  EXPECT_EQ(run.Status, 1);
  EXPECT_NE(run.Err.find("Error: You must insert a CD that has audio tracks on it!\n"), std::string::npos) << run.Err;
}

TEST_F(CliTest, SettingsAreKeptOnlyWhenAskedTo) {
  EXPECT_EQ(Run({"settings", "set", "MaxRip=26"}).Status, 0);
  // Setting names match without regard to case.
  EXPECT_EQ(Run({"settings", "get", "maxrip"}).Out, "26\n");
  // settings get reads the saved value: MaxRip=30 given by --set for this run still reads back as
  // 26.
  EXPECT_EQ(Run({"--set", "MaxRip=30", "settings", "get", "MaxRip"}).Out, "26\n");
  EXPECT_EQ(Run({"settings", "set", "DriveLetter=E"}).Status, 0);
  // A drive letter is saved as a dword holding its character code, 0x45 for E.
  EXPECT_NE(SettingsFile().find("\"DriveLetter\"=dword:00000045"), std::string::npos);
  // settings list gives every value, 81 here, plug-in values such as Opus.Bitrate included.
  EXPECT_EQ(JsonEval(Run({"--json", "settings", "list"}).Out,
                     "[len(d), d['MaxRip'], d['CDDBServer'], d['ReadMethod'], d['Opus.Bitrate']]"),
            "[81, 26, 'gnudb.gnudb.org', -1, 160]");
  EXPECT_EQ(Run({"settings", "reset"}).Status, 0);
  // reset brings MaxRip back to its default of 40.
  EXPECT_EQ(Run({"settings", "get", "MaxRip"}).Out, "40\n");
}

TEST_F(CliTest, ErrorsAndExitStatus) {
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Usage mistakes exit with 2; a missing image is a failure of the run, exit 1. Each expected
  // text need only appear somewhere in stderr.
  const Case cases[] = {
      {{"rip-everything"}, 2, "Error: unknown command \"rip-everything\""},
      {{"--set", "Bogus=1", "toc"}, 2, "Error: --set: no setting is named \"Bogus\""},
      {{"--set", "MaxRip=65536", "toc"}, 2, "Error: --set: MaxRip takes a number from 0 to 65535"},
      {{"settings", "set", "Language=" + std::string(30, 'L')}, 2, "Error: Language takes at most 29 bytes"},
      {{"settings", "get"}, 2, "Error: settings needs"},
      {{"toc", "--fast"}, 2, "Error: unknown option for toc: --fast"},
      {{"--drive", "DE", "toc"}, 2, "Error: --drive takes a drive letter"},
      {{"--image", "/nonexistent/disc.cue", "toc"}, 1, "Error: /nonexistent/disc.cue"},
  };
  for (const Case& c : cases) {
    CliRun run = Run(c.args);
    EXPECT_EQ(run.Status, c.status) << c.args[0];
    EXPECT_NE(run.Err.find(c.err), std::string::npos) << run.Err;
    // With --json the same failure is one error object on stdout, its text the one shown.
    std::vector<std::string> json = c.args;
    json.insert(json.begin(), "--json");
    run = Run(json);
    EXPECT_EQ(run.Status, c.status) << c.args[0];
    // The error object has exactly the keys detail, number and text.
    EXPECT_EQ(JsonEval(run.Out, "[d['ok'], sorted(d['error'])]"), "[False, ['detail', 'number', 'text']]") << run.Out;
    const std::string text =
        JsonEval(run.Out, "d['error']['text'] + (': ' + d['error']['detail'] if d['error']['detail'] else '')");
    EXPECT_NE(run.Err.find("Error: " + text + "\n"), std::string::npos) << text << "\n" << run.Err;
  }
  // None of these commands created a settings file, not even the refused settings set.
  EXPECT_FALSE(std::filesystem::exists(config + "/settings.reg"));
}

TEST_F(CliTest, ASaveThatFailsReportsErrorTwentyOneAndLosesNothing) {
  const std::string damaged =
      "REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\Software\\Tolvane\\Brindleworth]\n\"MaxRip\"=dword:0000001a\nbroken\n";
  std::ofstream(config + "/settings.reg") << damaged;
  // A folder with a file inside takes the name settings.reg.bad, which the save cannot then use;
  // afterwards settings.reg must still hold the damaged text byte for byte.
  std::filesystem::create_directories(config + "/settings.reg.bad/occupied");
  CliRun run = Run({"settings", "set", "MaxRip=30"});
  EXPECT_EQ(run.Status, 1);
  // The program's message, then the file and the reason, on one line.
  EXPECT_NE(run.Err.find("Error: Error saving configuration!: " + config + "/settings.reg.bad"), std::string::npos)
      << run.Err;
  EXPECT_EQ(SettingsFile(), damaged);
}

TEST_F(CliTest, QuestionsTakeTheAnswerFromTheCommandLine) {
  TestDisc disc;
  disc.Tracks = {{false, 300}};
  const std::string cue = Disc("question", disc);
  const std::string question = "Do you want to query the freedb for track information about this CD? ";
  // Yes starts the query, which a closed port on loopback refuses at once; the CLI waits for it.
  CliRun yes = Run({"--yes", "--set", "CDDBQueryMode=2", "--set", "CDDBServer=127.0.0.1:1", "--image", cue, "toc"});
  EXPECT_EQ(yes.Status, 0);
  // With --yes the question is still printed on stderr, followed by the answer in brackets; the
  // failed connection is reported, yet toc exits 0.
  EXPECT_EQ(yes.Err, question + "[yes]\nError: Could not connect to freedb server!\n");
  CliRun no = Run({"--no", "--set", "CDDBQueryMode=2", "--set", "CDDBServer=127.0.0.1:1", "--image", cue, "toc"});
  EXPECT_EQ(no.Status, 0);
  // With --no no query is made, so only the question and its answer appear.
  EXPECT_EQ(no.Err, question + "[no]\n");
}

}  // namespace

TEST_F(CliTest, VerifyRefusesWhatProvesNothingAndEscapesNames) {
  const std::string folder = MakeTempFolder();
  // An empty SFV and one of only comment lines both prove nothing, so verify fails with status 1
  // and the same message.
  std::ofstream(folder + "/empty.sfv") << "";
  std::ofstream(folder + "/comments.sfv") << "; generated\n;\n";
  for (const char* sfv : {"empty.sfv", "comments.sfv"}) {
    CliRun run = Run({"verify", folder + "/" + sfv});
    EXPECT_EQ(run.Status, 1) << sfv;
    EXPECT_EQ(run.Out, "The SFV file holds no entries.\n") << sfv;
  }
  // A name with an escape sequence and a line break must not reach the terminal raw.
  std::ofstream(folder + "/evil.sfv") << "a\x1b[2Jb\rOk 12345678\n";
  CliRun evil = Run({"verify", folder + "/evil.sfv"});
  EXPECT_EQ(evil.Status, 1);
  // ESC and CR are printed as \x1B and \x0D. The last blank splits the line into the name and the
  // checksum 12345678; no such file exists, so verify ends with an open error.
  EXPECT_EQ(evil.Out, "Verifying a\\x1B[2Jb\\x0DOk...\nError opening file!\n");
}

TEST_F(CliTest, VerifyLogDetectsAnEditedLog) {
  RipLog log;
  log.Program = "Brindleworth 1.4";
  log.Tracks.resize(1);
  log.Tracks[0].Number = 1;
  log.Tracks[0].CopyCrc = 0xDEADBEEF;
  log.Tracks[0].Ok = true;
  const std::string text = FormatRipLog(log);
  const std::string path = MakeTempFolder() + "/rip.log";
  std::ofstream(path, std::ios::binary) << text;
  CliRun good = Run({"verify-log", path});
  EXPECT_EQ(good.Status, 0) << good.Err;
  EXPECT_EQ(good.Out, "Log checksum Ok: the log is as it was written.\n");
  std::string edited = text;
  // Turning the first D of DEADBEEF into F changes the log's content while its stored checksum
  // stays, so verify-log must fail.
  edited[edited.find("DEADBEEF")] = 'F';
  std::ofstream(path, std::ios::binary | std::ios::trunc) << edited;
  CliRun bad = Run({"--json", "verify-log", path});
  EXPECT_EQ(bad.Status, 1);
  EXPECT_EQ(JsonEval(bad.Out, "d['ok']"), "False");
  EXPECT_NE(bad.Out.find("checksum does not match"), std::string::npos) << bad.Out;
}

TEST_F(CliTest, TracksByTheDiscsOwnNumbers) {
  TestDisc disc;
  disc.FirstNumber = 5;
  disc.Tracks = {{false, 75}, {false, 75}, {false, 75}};
  const std::string image = Disc("from-five", disc);
  const std::string out = MakeTempFolder();
  // With # the list names the disc's own numbers: the disc runs 5 to 7, so #6-7 picks its second
  // and third tracks, whose files are still named by position, 02 and 03.
  CliRun run = Run({"--image", image, "--set", "UseDirTemplate=0", "--json", "rip", "--tracks", "#6-7", "--out", out});
  EXPECT_EQ(run.Status, 0) << run.Err;
  EXPECT_EQ(JsonEval(run.Out, "[f.split('/')[-1] for f in d['files']]"),
            "['02 Track 2.raw', '03 Track 3.raw', 'rip.log', 'rip.cue']");
  EXPECT_EQ(JsonEval(run.Out, "d['ripped']"), "2");
  // #4 lies below the first number 5, a usage error with status 2.
  CliRun bad = Run({"--image", image, "rip", "--tracks", "#4", "--out", out});
  EXPECT_EQ(bad.Status, 2);
  EXPECT_NE(bad.Err.find("the disc's track numbers 5 to 7"), std::string::npos) << bad.Err;
  // A selection of data tracks only rips nothing, which is no success.
  TestDisc data;
  data.Tracks = {{false, 75}, {true, 300}};
  // Without # the number is a position: 2 picks the data track.
  CliRun none = Run({"--image", Disc("audio-then-data", data), "rip", "--tracks", "2", "--out", out});
  EXPECT_EQ(none.Status, 1);
  EXPECT_NE(none.Out.find("Ripped 0 of 1 selected tracks"), std::string::npos) << none.Out;
}

TEST_F(CliTest, TheProgramExplainsItself) {
  CliRun version = Run({"--version"});
  EXPECT_EQ(version.Status, 0);
  EXPECT_EQ(version.Out, "brindleworth-cli 1.4\n");
  // --help, -h and help all print the general usage with status 0.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--help"}, {"-h"}, {"help"}}) {
    CliRun help = Run(args);
    EXPECT_EQ(help.Status, 0) << args[0];
    EXPECT_NE(help.Out.find("verify-log FILE.log"), std::string::npos) << help.Out;
  }
  // help rip and rip --help both print the rip usage line and an example.
  for (const std::vector<std::string>& args : {std::vector<std::string>{"help", "rip"}, {"rip", "--help"}}) {
    CliRun help = Run(args);
    EXPECT_EQ(help.Status, 0);
    EXPECT_NE(help.Out.find("Usage: brindleworth-cli [options] rip [--tracks LIST] [--out DIR] [--batch [--count N] "
                            "[--require-names]]\n"),
              std::string::npos);
    EXPECT_NE(help.Out.find("Example: brindleworth-cli "), std::string::npos) << help.Out;
  }
  // An unknown global option is a usage error, status 2.
  CliRun unknown = Run({"--frobnicate", "toc"});
  EXPECT_EQ(unknown.Status, 2);
  EXPECT_NE(unknown.Err.find("Error: unknown option \"--frobnicate\""), std::string::npos) << unknown.Err;
}

TEST_F(CliTest, PlugInSettingsLiveInPluginsIni) {
  const std::string ini = config + "/plugins.ini";
  // In a fresh config folder the FLAC value reads as its default, 5.
  EXPECT_EQ(Run({"settings", "get", "FLAC.CompressionLevel"}).Out, "5\n");
  EXPECT_EQ(Run({"settings", "set", "Opus.Bitrate=96"}).Status, 0);
  EXPECT_EQ(Run({"settings", "get", "opus.bitrate"}).Out, "96\n");
  // Only the changed plug-in value is written, under an [Opus] section.
  EXPECT_EQ(ReadText(ini), "[Opus]\nBitrate=96\n");
  // Values out of range, not numeric or empty are refused with status 2 and a message saying what
  // the value takes.
  for (const char* bad : {"Opus.Bitrate=5", "Opus.Bitrate=511", "FLAC.CompressionLevel=x", "FLAC.CompressionLevel="}) {
    CliRun run = Run({"settings", "set", bad});
    EXPECT_EQ(run.Status, 2) << bad;
    EXPECT_NE(run.Err.find("takes"), std::string::npos) << run.Err;
  }
  EXPECT_EQ(ReadText(ini), "[Opus]\nBitrate=96\n") << "nothing refused was written";
  // A value the plug-in cannot read as a number is listed as the default it falls back to.
  { std::ofstream(ini, std::ios::app) << "[FLAC]\nCompressionLevel=high\n"; }
  // The appended FLAC section holds high, which list shows as 5; the listing puts
  // FLAC.CompressionLevel directly before Opus.Bitrate.
  const std::string list = Run({"settings", "list"}).Out;
  EXPECT_NE(list.find("\nFLAC.CompressionLevel=5\nOpus.Bitrate=96\n"), std::string::npos) << list;
  EXPECT_FALSE(std::filesystem::exists(config + "/settings.reg")) << "plug-in values stay out of the registry file";
}

TEST_F(CliTest, SettingsRefuseValuesTheProgramCannotUse) {
  const struct {
    const char* assignment;
    const char* error;
  } cases[] = {
      {"Speed=-5", "Error: Speed takes 0 to 65535"},
      {"RipMode=7", "Error: RipMode takes 1 to 3 (1 fast, 2 Paranoia, 3 verified"},
      {"ChannelMode=99", "Error: ChannelMode takes 1 to 4"},
      {"OutModule=Wave", "Error: no output module is named \"Wave\"; the modules are \"Raw Audio Data (*.raw)\""},
      {"CDDBEmail=me @example.org", "Error: CDDBEmail takes no blanks (the freedb server splits its greeting at them)"},
  };
  for (const auto& c : cases) {
    // Each refused assignment exits with 2 and names the accepted range or modules.
    CliRun run = Run({"settings", "set", c.assignment});
    EXPECT_EQ(run.Status, 2) << c.assignment;
    EXPECT_NE(run.Err.find(c.error), std::string::npos) << run.Err;
  }
  EXPECT_FALSE(std::filesystem::exists(config + "/settings.reg")) << "nothing refused was saved";
  // A module named for one run is checked the same way, before anything is ripped.
  CliRun once = Run({"--set", "OutModule=Wave", "settings", "get", "OutModule"});
  EXPECT_EQ(once.Status, 2);
  EXPECT_NE(once.Err.find("--set: no output module is named \"Wave\"; the modules are \"Raw Audio Data (*.raw)\""),
            std::string::npos)
      << once.Err;
  // RipMode is set to 3 so that its described line can be matched below.
  EXPECT_EQ(Run({"settings", "set", "RipMode=3"}).Status, 0);
  CliRun described = Run({"settings", "list", "--describe"});
  EXPECT_EQ(described.Status, 0);
  EXPECT_NE(described.Out.find("RipMode                1 to 3: 1 fast, 2 Paranoia, 3 verified"), std::string::npos)
      << described.Out;
  // Every value is described: a line is the name, blanks, then the meaning.
  std::istringstream lines(described.Out);
  int count = 0;
  // A line passes only if some non-blank follows its first blank; a line with no blank fails,
  // since find then returns npos, which no index exceeds.
  for (std::string line; std::getline(lines, line); ++count)
    EXPECT_GT(line.find_last_not_of(' '), line.find(' ')) << "no description: " << line;
  EXPECT_EQ(count, kSettingValueCount + 2) << "the registry's values and the two plug-in values";
  // The ACM values' help names codecs and formats the ACM really has, so that they can be typed.
  auto lineOf = [&](const std::string& name) {
    // Finds the line that starts with the name and a blank, its leading newline kept; empty when
    // there is none.
    const size_t at = described.Out.find("\n" + name + " ");
    return at == std::string::npos ? std::string() : described.Out.substr(at, described.Out.find('\n', at + 1) - at);
  };
  const std::string codecs = lineOf("ACMCodec"), formats = lineOf("ACMFormat");
  std::vector<std::string> known;
  for (const std::string& codec : AcmCodecNames()) {
    EXPECT_NE(codecs.find(codec), std::string::npos) << codec;
    for (const std::string& format : AcmConvertibleFormats(codec)) known.push_back(format);
  }
  // MS-PCM's convertible formats also count as known.
  for (const std::string& format : AcmConvertibleFormats("MS-PCM")) known.push_back(format);
  int quoted = 0;
  // Each step reads the text between an opening quote and the next quote, then moves to the quote
  // after that closing one, so quotes are taken in pairs.
  for (size_t at = formats.find('"'); at != std::string::npos; at = formats.find('"', formats.find('"', at + 1) + 1)) {
    const std::string format = formats.substr(at + 1, formats.find('"', at + 1) - at - 1);
    EXPECT_NE(std::find(known.begin(), known.end(), format), known.end()) << format;
    ++quoted;
  }
  EXPECT_EQ(quoted, 5) << formats;
}

TEST_F(CliTest, OnlyCommandsThatUseADriveSayThatThereIsNone) {
  // No drive at all: an empty list of images and no real drives on a build machine.
  const std::vector<std::string> none = {"BRINDLEWORTH_VDRIVES="};
  // A command that needs no drive prints no drive warning, even with no drive at all.
  CliRun settings = Run({"settings", "get", "MaxRip"}, none);
  EXPECT_EQ(settings.Status, 0);
  EXPECT_EQ(settings.Err.find("No supported CD drives"), std::string::npos) << settings.Err;
  // A command that uses a drive still says so (build machines have no real drive).
  CliRun toc = Run({"toc"}, none);
  EXPECT_NE(toc.Err.find("No supported CD drives"), std::string::npos) << toc.Err;
}
