/*
 * Reads a drive profile into a DriveProfile and finds the profile file that belongs to an image.
 * LoadDriveProfile resets the profile to its defaults and trims each line. It skips blank and '#'
 * lines and splits the rest at the first '='. Apply checks each key and value and stores them,
 * returning a reason on failure. Loading stops at the first bad line, and fields set by earlier
 * lines stay set. Scratch and error lines add to lists, while every other key overwrites its
 * field, so the later line wins.
 */
#include "vdrive/profile.h"

#include <strings.h>

#include <cerrno>
#include <cstdlib>

#include "vdrive/text_file.h"

// These names are in ReadMethodId order, so the index MethodByName returns is the enum value.
const char* const kReadMethodNames[kReadMethodCount] = {"MMC", "MMC2", "MMC3", "Read10",   "C1",  "C2",
                                                        "C3",  "NEC",  "Sony", "GoldStar", "MMC4"};

// Covers Read10, C1, C2, C3, NEC and Sony, which lie contiguously in the enum.
bool MethodNeedsBlockSwitch(int method) { return method >= kMethodRead10 && method <= kMethodSony; }

std::string ProfilePathFor(const std::string& cuePath) {
  size_t dot = cuePath.rfind('.');
  size_t slash = cuePath.rfind('/');
  // The extension is replaced only if its dot follows the last slash: "a/disc.cue" gives
  // "a/disc.profile", while "a.b/disc" gives "a.b/disc.profile".
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return cuePath + ".profile";
  return cuePath.substr(0, dot) + ".profile";
}

namespace {

bool ParseInt(const std::string& text, long low, long high, long* value) {
  if (text.empty()) return false;
  char* end = nullptr;
  errno = 0;
  // Base 0 takes decimal, "0x" hex and leading-zero octal, so "010" reads as 8. Out-of-range input
  // sets errno, and trailing characters leave *end non-zero.
  long v = std::strtol(text.c_str(), &end, 0);
  if (errno || *end || v < low || v > high) return false;
  *value = v;
  return true;
}

bool ParseRate(const std::string& text, double* rate) {
  if (text.empty()) return false;
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  // The negated range test also rejects NaN.
  if (*end || !(v >= 0.0 && v <= 1.0)) return false;
  *rate = v;
  return true;
}

int MethodByName(const std::string& name) {
  for (int i = 0; i < kReadMethodCount; ++i)
    if (strcasecmp(name.c_str(), kReadMethodNames[i]) == 0) return i;
  return -1;
}

// Only spaces and tabs are stripped, and an all-blank line becomes empty.
std::string Trim(const std::string& text) {
  size_t a = text.find_first_not_of(" \t");
  if (a == std::string::npos) return "";
  size_t b = text.find_last_not_of(" \t");
  return text.substr(a, b - a + 1);
}

// Returns an empty string on success, else the reason.
std::string Apply(const std::string& key, const std::string& value, DriveProfile* p) {
  std::vector<std::string> w;
  // w holds the value split into words; the split's failure is reported as an unterminated quote.
  if (!SplitWords(value, &w)) return "unterminated quote";
  long n;
  auto text = [&](std::string* field, size_t limit) -> std::string {
    // A single word is stored as split; otherwise the whole value is kept as written. The limit is
    // counted on what is stored.
    std::string v = w.size() == 1 ? w[0] : value;
    if (v.size() > limit) return key + " is longer than " + std::to_string(limit) + " characters";
    *field = v;
    return "";
  };
  if (key == "vendor") return text(&p->Vendor, 8);
  if (key == "product") return text(&p->Product, 16);
  if (key == "revision") return text(&p->Revision, 4);
  if (key == "vendor_specific") return text(&p->VendorSpecific, 20);
  if (key == "tray") {
    if (value != "empty" && value != "loaded") return "tray is \"loaded\" or \"empty\"";
    p->EmptyTray = value == "empty";
    return "";
  }
  if (key == "speed") {
    if (!ParseInt(value, 0, 100, &n)) return "speed is a whole number of x from 0 (no limit) to 100";
    p->SpeedX = int(n);
    return "";
  }
  if (key == "seed") {
    char* end = nullptr;
    errno = 0;
    // Uses the same base-0 rules as ParseInt. The empty check comes after the call, because
    // strtoull on "" leaves *end at the terminator.
    unsigned long long seed = std::strtoull(value.c_str(), &end, 0);
    if (value.empty() || errno || *end) return "seed is a whole number";
    p->Seed = seed;
    return "";
  }
  if (key == "capabilities") {
    std::vector<uint8_t> bytes;
    for (const std::string& b : w) {
      // Each word is one or two hex digits parsed with a "0x" prefix, so "2A" gives 42.
      if (b.size() > 2 || !ParseInt("0x" + b, 0, 255, &n)) return "capabilities are hex bytes such as \"2A 18 03\"";
      bytes.push_back(uint8_t(n));
    }
    // The low six bits of the first byte must be the page code 0x2A, and the second byte must
    // count the bytes that follow. For example, "2A 02 03 04" is accepted because 2 + 2 = 4.
    if (bytes.size() < 2 || (bytes[0] & 0x3F) != 0x2A || bytes[1] + 2u != bytes.size())
      return "capabilities must start with 2A and the page length, followed by that many bytes";
    p->Capabilities = bytes;
    return "";
  }
  if (key.rfind("read.", 0) == 0 || key.rfind("density.", 0) == 0) {
    bool read = key[0] == 'r';
    // Skips "read." (5 characters) or "density." (8); the first letter tells the two prefixes
    // apart.
    int method = MethodByName(key.substr(read ? 5 : 8));
    if (method < 0) return "unknown read method in \"" + key + "\"";
    if (read) {
      if (value == "audio")
        p->Methods[method] = kAnswerAudio;
      else if (value == "zeros")
        p->Methods[method] = kAnswerZeros;
      else if (value == "fail")
        p->Methods[method] = kAnswerFail;
      else
        return key + " is \"audio\", \"zeros\" or \"fail\"";
      return "";
    }
    if (!MethodNeedsBlockSwitch(method)) return key + ": this method does not switch the block length";
    // Density codes apply only to block-switching methods and are limited to the four listed
    // codes.
    if (!ParseInt(value, 0, 255, &n) || (n != 0x00 && n != 0x04 && n != 0x81 && n != 0x82))
      return key + " is one of 0x00, 0x04, 0x81, 0x82";
    p->Density[method] = uint8_t(n);
    return "";
  }
  if (key == "offset") {
    if (!ParseInt(value, -kMaxOffsetFrames, kMaxOffsetFrames, &n))
      return "offset is a number of stereo frames from -5880 to 5880";
    p->Offset = int(n);
    return "";
  }
  if (key == "media_events") {
    if (value != "yes" && value != "no") return "media_events is \"yes\" or \"no\"";
    p->MediaEvents = value == "yes";
    return "";
  }
  if (key == "overread") {
    if (value != "yes" && value != "no") return "overread is \"yes\" or \"no\"";
    p->Overread = value == "yes";
    return "";
  }
  if (key == "jitter") {
    // Takes exactly two words: a rate from 0 to 1, then the largest shift in frames.
    if (w.size() != 2 || !ParseRate(w[0], &p->JitterRate) || !ParseInt(w[1], 1, 587, &n))
      return "jitter is a rate from 0 to 1 and a largest shift of 1 to 587 frames";
    p->JitterMax = int(n);
    return "";
  }
  if (key == "skips") {
    if (!ParseRate(value, &p->SkipRate)) return "skips is a rate from 0 to 1";
    return "";
  }
  if (key == "subchannel") {
    // Both forms are cleared first, so the line replaces earlier ones. "q raw" enables both,
    // "none" leaves both off, and an empty value is refused at the end.
    p->SubQ = p->SubRaw = false;
    if (value == "none") return "";
    for (const std::string& form : w) {
      if (form == "q")
        p->SubQ = true;
      else if (form == "raw")
        p->SubRaw = true;
      else
        return "subchannel is \"none\" or a list of \"q\" and \"raw\"";
    }
    return w.empty() ? "subchannel is \"none\" or a list of \"q\" and \"raw\"" : "";
  }
  if (key == "c2" || key == "subq.late") {
    if (value != "yes" && value != "no") return key + " is \"yes\" or \"no\"";
    (key == "c2" ? p->C2 : p->QLate) = value == "yes";
    return "";
  }
  if (key == "subq.bad_crc" || key == "c2.false_flags") {
    if (!ParseRate(value, key == "c2.false_flags" ? &p->C2FalseRate : &p->QBadCrcRate))
      return key + " is a rate from 0 to 1";
    return "";
  }
  if (key == "scratch" || key == "error") {
    long first, last;
    // The last sector is parsed with first as its lower bound, which makes first <= last.
    if (w.size() < 2 || !ParseInt(w[0], 0, 449849, &first) || !ParseInt(w[1], first, 449849, &last))
      return key + " needs a first and a last sector (first <= last)";
    if (key == "scratch") {
      ScratchRange s{int32_t(first), int32_t(last)};
      // A trailing "unflagged" is removed first, so "10 20 0.5 unflagged" is then checked as the
      // three words "10 20 0.5".
      if (w.size() == 4 && w[3] == "unflagged") {
        s.Flagged = false;
        w.pop_back();
      }
      if (w.size() == 3 && w[2] == "stable")
        s.Stable = true;
      else if (w.size() != 3 || !ParseRate(w[2], &s.Rate))
        return "scratch needs a rate from 0 to 1 or \"stable\", then optionally \"unflagged\"";
      p->Scratches.push_back(s);
      return "";
    }
    ErrorRange e{int32_t(first), int32_t(last)};
    // With no third word, Count stays at its default. "permanent" also keeps the default, and a
    // number from 1 to 1000000 replaces it.
    if (w.size() == 3 && w[2] != "permanent" && !ParseInt(w[2], 1, 1000000, &n))
      return "error takes \"permanent\" or a number of failing reads";
    if (w.size() == 3 && w[2] != "permanent") e.Count = int(n);
    // Checked after the third word, so a fourth word is refused whatever it is.
    if (w.size() > 3) return "error takes at most three values";
    p->Errors.push_back(e);
    return "";
  }
  return "unknown key \"" + key + "\"";
}

}  // namespace

bool LoadDriveProfile(const std::string& path, DriveProfile* profile, std::string* error) {
  std::vector<std::string> lines;
  if (!ReadTextLines(path, &lines, error)) return false;
  *profile = DriveProfile();
  for (size_t i = 0; i < lines.size(); ++i) {
    std::string line = Trim(lines[i]);
    if (line.empty() || line[0] == '#') continue;
    // Only the first '=' splits the line, so a value may itself contain '='.
    size_t eq = line.find('=');
    if (eq == std::string::npos) {
      *error = LineError(path, int(i) + 1, "expected \"key = value\"");
      return false;
    }
    std::string why = Apply(Trim(line.substr(0, eq)), Trim(line.substr(eq + 1)), profile);
    if (!why.empty()) {
      *error = LineError(path, int(i) + 1, why);
      return false;
    }
  }
  return true;
}
