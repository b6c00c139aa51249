/*
 * Turns a CUE sheet's text into a CueSheet. ParseCueSheet reads the lines, splits each one into
 * words and hands them to a Parser, whose Command picks one handler per keyword from the
 * upper-cased first word. The handlers share the Parser's line counter and current session. They
 * act on the last track pushed, so each command applies to the most recent TRACK, or to the disc
 * before the first one. File names are resolved against the sheet's folder, matching each path
 * part without regard to case. Order rules (track numbers, indexes, sessions) are checked as each
 * line arrives, and two final checks run after the last line.
 */
#include "vdrive/cue_sheet.h"

#include <dirent.h>
#include <strings.h>
#include <sys/stat.h>

#include <cctype>
#include <memory>

#include "vdrive/text_file.h"

// The default covers AUDIO, MODE1/2352 and MODE2/2352, whose files hold full raw sectors.
int SectorSizeInFile(TrackMode mode) {
  switch (mode) {
    case kModeMode1_2048: return 2048;
    case kModeMode2_2336: return 2336;
    default: return 2352;
  }
}

namespace {

bool FileExists(const std::string& path) {
  struct stat st;
  return stat(path.c_str(), &st) == 0;
}

// The entry of folder that is named part, matched without regard to case when no exact one exists.
std::string MatchInFolder(const std::string& folder, const std::string& part) {
  std::string direct = folder + "/" + part;
  if (FileExists(direct)) return direct;
  // closedir runs when dir leaves scope, on every return path.
  std::unique_ptr<DIR, int (*)(DIR*)> dir(opendir(folder.c_str()), closedir);
  if (!dir) return direct;
  while (dirent* entry = readdir(dir.get())) {
    if (strcasecmp(entry->d_name, part.c_str()) == 0) return folder + "/" + entry->d_name;
  }
  // With no match, or an unreadable folder, the exact spelling is returned, so the failure shows
  // up when the file is opened.
  return direct;
}

// Sheets written on other systems separate folders with '\' and often differ from the file names
// in case only ("CDDA.BIN"), in any part of the path.
std::string ResolveBeside(const std::string& sheetPath, const std::string& name) {
  // Absolute names are used as they stand.
  if (!name.empty() && name[0] == '/') return name;
  const std::string folder = FolderOf(sheetPath);
  // The exact relative path is tried first; the part-by-part case-insensitive walk runs only when
  // it does not exist.
  if (FileExists(folder + "/" + name)) return folder + "/" + name;
  std::string path = folder;
  size_t at = 0;
  // Each part is matched inside the folder resolved so far: "Disc\CDDA.BIN" becomes
  // MatchInFolder(folder, "Disc"), then MatchInFolder(result, "CDDA.BIN"). Empty parts from
  // doubled or trailing separators are skipped by the end > at test.
  while (at < name.size()) {
    size_t end = name.find_first_of("/\\", at);
    if (end == std::string::npos) end = name.size();
    if (end > at) path = MatchInFolder(path, name.substr(at, end - at));
    at = end + 1;
  }
  return path;
}

bool ParseNumber(const std::string& text, int low, int high, int* value) {
  // Only plain digits pass, so signs and spaces fail; the nine-digit cap keeps std::stoi below int
  // overflow.
  if (text.empty() || text.size() > 9) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  *value = std::stoi(text);
  return *value >= low && *value <= high;
}

// mm:ss:ff with seconds below 60 and frames below 75.
bool ParseMsf(const std::string& text, int* frames) {
  // Example: "01:02:03" gives (1*60+2)*75+3 = 4653 frames. A third colon leaves ':' in the frame
  // part, which then fails the digit check.
  size_t a = text.find(':');
  // b stays npos when the first colon is missing, so one test rejects both missing colons.
  size_t b = a == std::string::npos ? a : text.find(':', a + 1);
  if (b == std::string::npos) return false;
  int m, s, f;
  if (!ParseNumber(text.substr(0, a), 0, 99, &m) || !ParseNumber(text.substr(a + 1, b - a - 1), 0, 59, &s) ||
      !ParseNumber(text.substr(b + 1), 0, 74, &f))
    return false;
  *frames = (m * 60 + s) * 75 + f;
  return true;
}

bool ParseMode(const std::string& text, TrackMode* mode) {
  struct {
    const char* Name;
    TrackMode Mode;
  } const modes[] = {
      {"AUDIO", kModeAudio},           {"MODE1/2048", kModeMode1_2048}, {"MODE1/2352", kModeMode1_2352},
      {"MODE2/2336", kModeMode2_2336}, {"MODE2/2352", kModeMode2_2352},
  };
  // The match ignores case, so "audio" is accepted.
  for (const auto& m : modes)
    if (strcasecmp(text.c_str(), m.Name) == 0) {
      *mode = m.Mode;
      return true;
    }
  return false;
}

int TextField(const std::string& keyword) {
  // The order follows CueText, so the returned index is the field index. The match is exact,
  // relying on Command having upper-cased the keyword.
  static const char* const names[kTextCount] = {"TITLE", "PERFORMER", "SONGWRITER", "COMPOSER", "ARRANGER", "MESSAGE"};
  for (int i = 0; i < kTextCount; ++i)
    if (keyword == names[i]) return i;
  return -1;
}

std::string JoinFrom(const std::vector<std::string>& words, size_t first) {
  std::string text;
  // Joins the words with one space each; when first is at or past the end, the result is empty.
  for (size_t i = first; i < words.size(); ++i) text += (i > first ? " " : "") + words[i];
  return text;
}

// CD-Text strings are stored zero-terminated in 8-bit packs; a TAB would read as "same as before".
bool ValidText(const std::string& text) {
  // Every byte below 0x20 fails, TAB included; bytes of 0x80 and above pass.
  for (unsigned char c : text)
    if (c < 0x20) return false;
  return true;
}

// Line is advanced by ParseCueSheet before each Command, so Fail names the line being parsed.
// Session is the number from the latest REM SESSION and is stamped on each new track.
struct Parser {
  const std::string& Path;
  CueSheet* Sheet;
  std::string* Error;
  int Line = 0;
  int Session = 1;

  bool Fail(const std::string& message) {
    *Error = LineError(Path, Line, message);
    return false;
  }
  // The pointer is into Tracks and stays valid only until the next push_back.
  CueTrack* Current() { return Sheet->Tracks.empty() ? nullptr : &Sheet->Tracks.back(); }

  bool Command(const std::vector<std::string>& w) {
    // Only the keyword is upper-cased; arguments keep their case and are compared without regard
    // to case where needed.
    std::string key = w[0];
    for (char& c : key) c = char(std::toupper(static_cast<unsigned char>(c)));
    if (key == "REM") return Remark(w);
    if (key == "FILE") return File(w);
    if (key == "TRACK") return Track(w);
    if (key == "INDEX") return Index(w);
    if (key == "PREGAP" || key == "POSTGAP") return Gap(w, key == "PREGAP");
    if (key == "FLAGS") return Flags(w);
    if (key == "CATALOG") return Catalog(w);
    if (key == "ISRC") return Isrc(w);
    if (key == "CDTEXTFILE") {
      if (w.size() != 2) return Fail("CDTEXTFILE needs one file name");
      // The file is not read here; its line is kept so that a later load error can name it.
      Sheet->CdTextFile = ResolveBeside(Path, w[1]);
      Sheet->CdTextFileLine = Line;
      return true;
    }
    int field = TextField(key);
    if (field >= 0) {
      if (w.size() < 2) return Fail(key + " needs a text");
      std::string text = JoinFrom(w, 1);
      if (!ValidText(text)) return Fail(key + " holds a control character");
      if (text.size() > 160) return Fail(key + " is longer than 160 bytes");
      (Current() ? Current()->Text : Sheet->DiscText)[field] = text;
      return true;
    }
    return Fail("unknown command \"" + w[0] + "\"");
  }

  bool Remark(const std::vector<std::string>& w) {
    // A bare REM is accepted as a comment.
    if (w.size() < 2) return true;
    if (strcasecmp(w[1].c_str(), "SESSION") == 0) {
      int session;
      if (w.size() != 3 || !ParseNumber(w[2], 1, 99, &session)) return Fail("REM SESSION needs a session number");
      // The session may stay the same or step up by one. Stepping up requires the last track to
      // lie in the session being closed. Example: in session 1 with no track yet, REM SESSION 2
      // fails, while REM SESSION 1 always passes.
      if (session != Session && session != Session + 1) return Fail("sessions must be numbered in order");
      if (session != Session && (!Current() || Current()->Session != Session))
        return Fail("session " + std::to_string(Session) + " has no track");
      Session = session;
      return true;
    }
    if (strcasecmp(w[1].c_str(), "GENRE") == 0) {
      std::string text = JoinFrom(w, 2);
      if (text.empty() || !ValidText(text)) return Fail("REM GENRE needs a text");
      // The genre is disc-wide even when given after a TRACK; a repeat overwrites it.
      Sheet->Genre = text;
    }
    return true;  // other remarks are comments
  }

  bool File(const std::vector<std::string>& w) {
    if (w.size() != 3) return Fail("FILE needs a file name and a type");
    CueFile file;
    file.Line = Line;
    file.Path = ResolveBeside(Path, w[1]);
    if (strcasecmp(w[2].c_str(), "WAVE") == 0)
      file.Wave = true;
    else if (strcasecmp(w[2].c_str(), "BINARY") != 0)
      return Fail("file type \"" + w[2] + "\" is not supported (BINARY or WAVE)");
    Sheet->Files.push_back(file);
    return true;
  }

  bool Track(const std::vector<std::string>& w) {
    if (Sheet->Files.empty()) return Fail("TRACK before any FILE");
    if (w.size() != 3) return Fail("TRACK needs a number and a mode");
    // A track is only closed here when the next one starts; ParseCueSheet checks the last track
    // after the loop.
    if (CueTrack* last = Current(); last && last->Index1 < 0)
      return Fail("track " + std::to_string(last->Number) + " has no INDEX 01");
    CueTrack track;
    if (!ParseNumber(w[1], 1, 99, &track.Number)) return Fail("track number \"" + w[1] + "\" is not 1 to 99");
    // The first track may take any number from 1 to 99. Each later track must be one higher,
    // across session changes too.
    if (Current() && track.Number != Current()->Number + 1) return Fail("track numbers must follow each other");
    if (!ParseMode(w[2], &track.Mode)) return Fail("track mode \"" + w[2] + "\" is not supported");
    // The track starts in the latest FILE; Index may move it to a FILE given after this line.
    track.File = int(Sheet->Files.size()) - 1;
    track.Session = Session;
    track.Line = Line;
    Sheet->Tracks.push_back(track);
    return true;
  }

  bool Index(const std::vector<std::string>& w) {
    CueTrack* track = Current();
    if (!track) return Fail("INDEX before any TRACK");
    int number, position;
    if (w.size() != 3 || !ParseNumber(w[1], 0, 99, &number)) return Fail("INDEX needs a number 0 to 99 and a time");
    if (!ParseMsf(w[2], &position)) return Fail("\"" + w[2] + "\" is not a time mm:ss:ff");
    const int file = int(Sheet->Files.size()) - 1;
    // There are three cases. A track with no index yet moves to the new file. A track with only
    // INDEX 00, in the file just before, gets INDEX 01 here and records that file as PregapFile.
    // Example: TRACK 02 with INDEX 00 03:10:00 in a.bin, then FILE b.bin and INDEX 01 00:00:00.
    // Any other change of file fails.
    if (track->File != file) {
      // Rips to one file per track often end each file with the next track's INDEX 00.
      if (track->Index0 < 0 && track->Index1 < 0) {
        track->File = file;
      } else if (number == 1 && track->Index1 < 0 && track->File == file - 1) {
        track->PregapFile = track->File;
        track->File = file;
      } else {
        return Fail("INDEX " + w[1] + " in another FILE than the INDEX before it is not supported");
      }
    }
    if (number == 0) {
      if (track->Index0 >= 0 || track->Index1 >= 0) return Fail("INDEX 00 must come first");
      track->Index0 = position;
    } else if (number == 1) {
      if (track->Index1 >= 0) return Fail("INDEX 01 given twice");
      // When INDEX 00 lies in another file, the two positions count in different files and are not
      // compared.
      if (track->PregapFile < 0 && track->Index0 > position) return Fail("INDEX 01 lies before INDEX 00");
      track->Index1 = position;
    } else if (track->Index1 < 0) {
      return Fail("INDEX " + w[1] + " before INDEX 01");
    } else {
      // The sub-channel counts indexes up one by one, each starting after the one before.
      const int expected = int(track->MoreIndexes.size()) + 2;
      if (number != expected)
        return Fail("INDEX " + w[1] + " does not follow INDEX " + (expected <= 10 ? "0" : "") +
                    std::to_string(expected - 1));
      int previous = track->MoreIndexes.empty() ? track->Index1 : track->MoreIndexes.back();
      // Positions must rise strictly, so two indexes never share a sector.
      if (position <= previous) return Fail("INDEX " + w[1] + " does not lie after the index before it");
      track->MoreIndexes.push_back(position);
    }
    return true;
  }

  bool Gap(const std::vector<std::string>& w, bool pre) {
    CueTrack* track = Current();
    if (!track) return Fail(w[0] + " before any TRACK");
    int frames;
    if (w.size() != 2 || !ParseMsf(w[1], &frames)) return Fail(w[0] + " needs a time mm:ss:ff");
    // A PREGAP after INDEX 01 is rejected; a POSTGAP may come anywhere in the track. Repeats
    // overwrite.
    if (pre && track->Index1 >= 0) return Fail("PREGAP must come before INDEX 01");
    (pre ? track->Pregap : track->Postgap) = frames;
    return true;
  }

  bool Flags(const std::vector<std::string>& w) {
    CueTrack* track = Current();
    if (!track) return Fail("FLAGS before any TRACK");
    for (size_t i = 1; i < w.size(); ++i) {
      // Flags are ORed into Control, so repeats do no harm; SCMS is accepted and sets nothing.
      if (strcasecmp(w[i].c_str(), "DCP") == 0)
        track->Control |= 0x02;
      else if (strcasecmp(w[i].c_str(), "4CH") == 0)
        track->Control |= 0x08;
      else if (strcasecmp(w[i].c_str(), "PRE") == 0)
        track->Control |= 0x01;
      else if (strcasecmp(w[i].c_str(), "SCMS") != 0)
        return Fail("unknown flag \"" + w[i] + "\"");
    }
    return true;
  }

  bool Catalog(const std::vector<std::string>& w) {
    // CATALOG may appear anywhere, and a repeat overwrites it.
    if (w.size() != 2 || w[1].size() != 13) return Fail("CATALOG needs 13 digits");
    for (char c : w[1])
      if (!std::isdigit(static_cast<unsigned char>(c))) return Fail("CATALOG needs 13 digits");
    Sheet->Catalog = w[1];  // READ SUB-CHANNEL reports it, as the Q sub-channel carries it
    return true;
  }

  bool Isrc(const std::vector<std::string>& w) {
    CueTrack* track = Current();
    if (!track) return Fail("ISRC before any TRACK");
    // The sub-channel carries country and owner as letters or digits, year and serial as digits.
    if (w.size() != 2 || w[1].size() != 12) return Fail("ISRC needs 12 characters");
    for (size_t i = 0; i < 12; ++i) {
      unsigned char c = static_cast<unsigned char>(w[1][i]);
      if (i < 5 ? !std::isalnum(c) : !std::isdigit(c))
        return Fail("ISRC needs 5 letters or digits followed by 7 digits");
    }
    track->Isrc = w[1];
    // Upper-casing happens after validation and changes only the letters in the first five
    // characters.
    for (char& c : track->Isrc) c = char(std::toupper(static_cast<unsigned char>(c)));
    return true;
  }
};

}  // namespace

bool ParseCueSheet(const std::string& path, CueSheet* sheet, std::string* error) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, &lines, error)) return false;
  *sheet = CueSheet();
  sheet->Path = path;
  Parser parser{path, sheet, error};
  for (const std::string& text : lines) {
    ++parser.Line;
    std::vector<std::string> words;
    if (!SplitWords(text, &words)) return parser.Fail("unterminated quote");
    if (words.empty()) continue;
    if (!parser.Command(words)) return false;
  }
  // The final checks report the last line of the file.
  parser.Line = int(lines.size());
  if (sheet->Tracks.empty()) return parser.Fail("the sheet has no TRACK");
  if (sheet->Tracks.back().Index1 < 0)
    return parser.Fail("track " + std::to_string(sheet->Tracks.back().Number) + " has no INDEX 01");
  return true;
}
