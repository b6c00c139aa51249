// Agreement with a reader no one here wrote: for each CUE image, the TOC (READ TOC format 0) and
// the CD-Text (READ TOC format 5, decoded here) must match what libcdio's cd-info reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <map>
#include <memory>
#include <regex>
#include <sstream>

#include "tests/vdrive/fixtures.h"
#include "tools/demo_disc/disc_writer.h"

namespace {

struct TrackRow {
  int Number;
  int32_t Lba;
  bool Data;
  bool operator==(const TrackRow&) const = default;
};
using TextMap = std::map<std::pair<int, std::string>, std::string>;  // (track, field) -> text

struct DiscReport {
  std::vector<TrackRow> Tracks;  // with the lead-out as number 0xAA
  TextMap Text;
};

std::string RunCommand(const std::string& command) {
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  std::string output;
  char buffer[4096];
  while (pipe && fgets(buffer, sizeof buffer, pipe.get())) output += buffer;
  return output;
}

DiscReport CdInfoReport(const std::string& cuePath) {
  std::string output = RunCommand("cd-info --no-device-info --no-header --no-cddb --cue-file '" + cuePath + "' 2>&1");
  DiscReport report;
  std::regex track(R"(^\s*(\d+): \d\d:\d\d:\d\d\s+(\d+) (audio|data|leadout))");
  std::regex section(R"(^CD-TEXT for (Disc|Track\s+(\d+)):)");
  std::regex field(R"(^\t([A-Z_]+): (.*)$)");
  std::istringstream lines(output);
  std::string line;
  int languages = 0, current = -1;
  while (std::getline(lines, line)) {
    std::smatch m;
    if (std::regex_search(line, m, track)) {
      int number = std::stoi(m[1]);
      report.Tracks.push_back({number == 170 ? 0xAA : number, std::stoi(m[2]), m[3] == "data"});
    } else if (line.rfind("Language ", 0) == 0) {
      ++languages;  // only the first language block is compared
    } else if (std::regex_search(line, m, section)) {
      current = languages <= 1 ? (m[2].matched ? std::stoi(m[2]) : 0) : -1;
    } else if (current >= 0 && std::regex_search(line, m, field) && m[1] != "GENRE_CODE") {
      report.Text[{current, m[1]}] = m[2];
    }
  }
  return report;
}

// Block 0 of READ TOC format 5, decoded by the published pack rules.
TextMap DecodeCdText(const std::vector<uint8_t>& answer) {
  static const std::map<int, std::string> names = {{0x80, "TITLE"},    {0x81, "PERFORMER"}, {0x82, "SONGWRITER"},
                                                   {0x83, "COMPOSER"}, {0x84, "ARRANGER"},  {0x85, "MESSAGE"},
                                                   {0x86, "DISC_ID"},  {0x87, "GENRE"},     {0x8E, "ISRC"}};
  std::map<int, std::pair<int, std::string>> streams;  // type -> (first track, payload bytes)
  std::string genreCode;
  for (size_t at = 4; at + 18 <= answer.size(); at += 18) {
    const uint8_t* pack = &answer[at];
    if (((pack[3] >> 4) & 7) != 0 || !names.count(pack[0])) continue;
    auto [it, fresh] = streams.try_emplace(pack[0], pack[1], "");
    std::string payload(reinterpret_cast<const char*>(pack + 4), 12);
    // A genre starts with its two-byte code, which some writers repeat in every genre pack.
    if (pack[0] == 0x87 && (fresh || payload.compare(0, 2, genreCode) == 0)) {
      genreCode = payload.substr(0, 2);
      payload.erase(0, 2);
    }
    it->second.second += payload;
  }
  TextMap text;
  for (auto& [type, stream] : streams) {
    auto& [track, bytes] = stream;
    std::string previous;
    size_t start = 0;
    for (size_t end; (end = bytes.find('\0', start)) != std::string::npos && track < 100; start = end + 1, ++track) {
      std::string s = bytes.substr(start, end - start);
      if (s == "\t") s = previous;
      previous = s;
      std::string name = type == 0x8E && track == 0 ? "UPC_EAN" : names.at(type);
      if (!s.empty()) text[{track, name}] = s;
      if (type == 0x86 || type == 0x87) break;  // disc only
    }
  }
  return text;
}

DiscReport DriveReport(VirtualDrive* drive) {
  DiscReport report;
  CommandResult toc = Send(drive, {0x43, 0, 0, 0, 0, 0, 0, 0x03, 0x24, 0}, 804);
  EXPECT_EQ(toc.SenseText(), "good");
  for (size_t at = 4; at + 8 <= toc.Data.size(); at += 8)
    report.Tracks.push_back(
        {toc.Data[at + 2], Be32At(toc.Data, at + 4), toc.Data[at + 2] != 0xAA && (toc.Data[at + 1] & 0x04) != 0});
  CommandResult text = Send(drive, {0x43, 0, 0x05, 0, 0, 0, 0, 0xFF, 0xFF, 0}, 0xFFFF);
  if (text.Status == kVDriveGood) report.Text = DecodeCdText(text.Data);
  return report;
}

void ExpectAgreement(const std::string& cuePath) {
  std::string error;
  int index = VDriveInsert(cuePath, &error);
  ASSERT_GE(index, 0) << error;
  DiscReport ours = DriveReport(VDriveAt(index));
  DiscReport theirs = CdInfoReport(cuePath);
  ASSERT_FALSE(theirs.Tracks.empty()) << "cd-info could not read " << cuePath;
  EXPECT_EQ(ours.Tracks, theirs.Tracks) << cuePath;
  EXPECT_EQ(ours.Text, theirs.Text) << cuePath;
}

std::string Data(const std::string& name) { return std::string(BW_SOURCE_DIR) + "/tests/vdrive/data/" + name; }

void CopyFile(const std::string& from, const std::string& to) {
  std::unique_ptr<FILE, int (*)(FILE*)> in(std::fopen(from.c_str(), "rb"), std::fclose);
  ASSERT_TRUE(in) << from;
  std::string content;
  char buffer[4096];
  for (size_t n; (n = std::fread(buffer, 1, sizeof buffer, in.get())) > 0;) content.append(buffer, n);
  WriteFile(to, content);
}

// cd-info looks for the BIN named like the sheet; our loader follows the sheet's FILE line.
TEST(CdInfoAgreement, CorpusSheets) {
  ScratchDir dir;
  struct Image {
    const char* Sheet;
    const char* Extra;
    int Sectors;
    std::vector<const char*> Bins;
  } images[] = {
      {"gnu.cue", "gnu.cdt", 1812, {"gnu.bin"}},
      {"cdda.cue", nullptr, 302, {"cdda.bin"}},
      {"isofs-m1.cue", nullptr, 302, {"isofs-m1.bin"}},
      {"p1.cue", nullptr, 302, {"p1.bin", "BOING.BIN"}},
  };
  for (const Image& image : images) {
    CopyFile(Data(image.Sheet), dir.File(image.Sheet));
    if (image.Extra) CopyFile(Data(image.Extra), dir.File(image.Extra));
    for (const char* bin : image.Bins) WriteStampedBin(dir.File(bin), image.Sectors);
    ExpectAgreement(dir.File(image.Sheet));
  }
}

// Sheets of our own: every CD-Text line kind, gaps, data after audio, and the CD-Text packs of
// a second block-0 writer (a CDTEXTFILE with a trailing NUL byte).
TEST(CdInfoAgreement, OwnSheets) {
  ScratchDir dir;
  const char* sheets[][2] = {
      {"texts",
       "TITLE \"Night Music\"\nPERFORMER \"The Cats\"\nSONGWRITER \"Felix\"\nCATALOG 1234567890123\n"
       "FILE \"texts.bin\" BINARY\n  TRACK 01 AUDIO\n    TITLE \"Overture\"\n    PERFORMER \"Tom\"\n"
       "    MESSAGE \"Recorded live\"\n    ISRC XYBLG1101234\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n"
       "    TITLE \"A longer second title that spans packs\"\n    COMPOSER \"Anon\"\n    ARRANGER \"Someone\"\n"
       "    ISRC XYBLG1100005\n    INDEX 00 00:01:00\n    INDEX 01 00:02:10\n  TRACK 03 AUDIO\n    TITLE \"Coda\"\n"
       "    INDEX 01 00:03:00\n"},
      {"mixed",
       "FILE \"mixed.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n  TRACK 02 AUDIO\n    INDEX 00 00:01:00\n"
       "    INDEX 01 00:01:50\n  TRACK 03 MODE1/2352\n    INDEX 01 00:03:00\n"},
      {"packs",
       "CDTEXTFILE \"two-blocks.cdt\"\nFILE \"packs.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
       "  TRACK 02 AUDIO\n    INDEX 01 00:08:00\n  TRACK 03 AUDIO\n    INDEX 01 00:16:00\n"},
  };
  CopyFile(Data("two-blocks.cdt"), dir.File("two-blocks.cdt"));
  for (const auto& [name, cue] : sheets) {
    WriteStampedBin(dir.File(std::string(name) + ".bin"), 1800);
    WriteFile(dir.File(std::string(name) + ".cue"), cue);
    ExpectAgreement(dir.File(std::string(name) + ".cue"));
  }
}

// cd-info takes no genre from a sheet, so the genre packs built from REM GENRE are checked by
// handing cd-info the drive's own packs as a CDTEXTFILE. (cd-info 2.1 skips an empty string
// without moving to the next track, so every text here is non-empty.)
TEST(CdInfoAgreement, GeneratedPacksReadBack) {
  ScratchDir dir;
  WriteStampedBin(dir.File("lines.bin"), 600);
  VirtualDrive* drive = InsertImage(
      dir,
      "REM GENRE \"Rhythm & Blues\"\nTITLE \"Grooves\"\nFILE \"lines.bin\" BINARY\n"
      "PERFORMER \"Various\"\n  TRACK 01 AUDIO\n    TITLE \"One\"\n    PERFORMER \"Solo\"\n    INDEX 01 00:00:00\n"
      "  TRACK 02 AUDIO\n"
      "    TITLE \"Two\"\n    PERFORMER \"Duo\"\n    INDEX 01 00:04:00\n",
      "", "lines");
  ASSERT_NE(drive, nullptr);
  CommandResult text = Send(drive, {0x43, 0, 0x05, 0, 0, 0, 0, 0xFF, 0xFF, 0}, 0xFFFF);
  ASSERT_EQ(text.SenseText(), "good");
  WriteFile(dir.File("packs.cdt"), std::string(text.Data.begin() + 4, text.Data.end()));
  WriteStampedBin(dir.File("packs.bin"), 600);
  WriteFile(dir.File("packs.cue"),
            "CDTEXTFILE \"packs.cdt\"\nFILE \"packs.bin\" BINARY\n  TRACK 01 AUDIO\n    INDEX 01 00:00:00\n"
            "  TRACK 02 AUDIO\n    INDEX 01 00:04:00\n");
  DiscReport theirs = CdInfoReport(dir.File("packs.cue"));
  EXPECT_EQ(DecodeCdText(text.Data), theirs.Text);
  EXPECT_EQ((theirs.Text[{0, "GENRE"}]), "Rhythm & Blues");
  EXPECT_EQ((theirs.Text[{2, "PERFORMER"}]), "Duo");
}

// The generator's images: the demo disc and a full 99-track disc.
TEST(CdInfoAgreement, GeneratedDiscs) {
  ScratchDir dir;
  DiscSpec spec;
  spec.Folder = dir.Path;
  spec.Name = "full";
  spec.Title = "Ninety-Nine";
  spec.Performer = "Brindleworth";
  for (int i = 0; i < 99; ++i) spec.Tracks.push_back({1, false, ""});
  std::string error;
  ASSERT_TRUE(WriteDisc(spec, &error)) << error;
  ExpectAgreement(dir.File("full.cue"));
  ExpectAgreement(std::string(BW_BINARY_DIR) + "/demo/demo.cue");
}

}  // namespace
