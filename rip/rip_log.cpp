/*
 * Builds the log text as one string (header, each track's block, summary, verdict counts) and
 * appends a SHA-256 line computed over all that came before it. VerifyRipLog recomputes the hash
 * over the text above the last such line and compares it with what that line states.
 */
#include "rip/rip_log.h"

#include <cstdio>
#include <map>

#include "checksum/sha256.h"

namespace {

// VerifyRipLog searches for this exact text, so changing it makes logs written earlier fail
// verification.
constexpr const char kChecksumPrefix[] = "Log checksum: SHA-256 ";

// Always eight uppercase hex digits with leading zeros, e.g. 0x1A2B gives "00001A2B".
std::string Hex8(uint32_t value) {
  char text[16];
  std::snprintf(text, sizeof text, "%08X", value);
  return text;
}

void AddStatus(std::string& out, const RipLogTrack& t) {
  out += "  Status: " + t.Status + "\n";
  for (const std::string& reason : t.Reasons) out += "    " + reason + "\n";
  out += "\n";
}

void AddTrack(std::string& out, const RipLogTrack& t) {
  char peak[32];
  std::snprintf(peak, sizeof peak, "%.1f %%", t.PeakPercent);
  out += "Track " + std::to_string(t.Number) + "\n";
  // A track that was not written whole gets only its number, status and reasons; it has no file,
  // level or CRCs to show.
  if (!t.Ok) return AddStatus(out, t);  // no file: only the verdict and why
  out += "  File: " + t.File + "\n";
  out += std::string("  Peak level: ") + peak + "\n";
  out += "  Copy CRC: " + Hex8(t.CopyCrc) + "\n";
  if (t.HasTestCrc)
    out += "  Test CRC: " + Hex8(t.TestCrc) + (t.TestCrc == t.CopyCrc ? " (the reads agree)" : " (the reads differ)") +
           "\n";
  out += "  AccurateRip: " + (t.ArChecked ? DescribeArResult(t.Ar) : std::string("not checked")) + "\n";
  if (t.Reread) out += "  Re-read in Paranoia mode\n";
  for (const std::string& problem : t.Problems) out += "  " + problem + "\n";
  AddStatus(out, t);
}

}  // namespace

std::string FormatRipLog(const RipLog& log) {
  std::string out = log.Program + " rip log\n\n";
  out += "Drive: " + log.Drive + "\n";
  out += "Read offset: " + log.ReadOffset + "\n";
  out += "Mode: " + log.Mode + "\n";
  for (const std::string& setting : log.Settings) out += setting + "\n";
  out += "AccurateRip: " + log.AccurateRip + "\n";
  // What no check of a rip covers unless the database matches the track.
  out +=
      "Not covered without an AccurateRip match: a wrong read-offset setting (every track shifted alike) and "
      "damage that reads the same every time\n\n";
  // Booleans add as 0 or 1. A track counts as accurate only when it is Ok, was checked and
  // matched; "not compared" counts checked NotComparable tracks whether or not they are Ok.
  int ok = 0, accurate = 0, reread = 0, normalized = 0;
  std::map<std::string, int> verdicts;
  for (const RipLogTrack& t : log.Tracks) {
    AddTrack(out, t);
    ok += t.Ok;
    accurate += t.Ok && t.ArChecked && t.Ar.Status == ArStatus::Matched;
    ++verdicts[t.Status];
    reread += t.Reread;
    normalized += t.ArChecked && t.Ar.Status == ArStatus::NotComparable;
  }
  const std::string count = std::to_string(log.Tracks.size());
  out += "Summary: " + std::to_string(ok) + " of " + count + " tracks ripped; " + std::to_string(accurate) + " of " +
         count + " accurately ripped (AccurateRip)" +
         (normalized ? ", " + std::to_string(normalized) + " not compared (normalised audio)" : "") + "; " +
         std::to_string(reread) + " re-read in Paranoia mode\n";
  std::string counts;
  // Verdicts are listed in this fixed order; a status word outside these five is counted in the
  // map but never printed.
  for (const char* word : {"accurate", "consistent", "unverified", "suspicious", "failed"})
    if (verdicts.count(word)) counts += (counts.empty() ? "" : ", ") + std::to_string(verdicts[word]) + " " + word;
  out += "Verdicts: " + (counts.empty() ? std::string("none") : counts) + "\n\n";
  // The hash covers everything up to and including the blank line after the verdicts, which is
  // exactly the text VerifyRipLog hashes.
  return out + kChecksumPrefix + Sha256Hex(out) + "\n";
}

bool VerifyRipLog(const std::string& text, std::string* why) {
  // The last occurrence is used, and it must start a line (at offset 0 or right after a newline),
  // so the prefix quoted inside a track's text does not count.
  const size_t line = text.rfind(kChecksumPrefix);
  if (line == std::string::npos || (line > 0 && text[line - 1] != '\n')) {
    *why = "the log has no checksum line";
    return false;
  }
  // sizeof counts the terminating NUL, hence the minus one; anything after the hash on that line
  // makes the comparison fail.
  std::string stated = text.substr(line + sizeof kChecksumPrefix - 1);
  while (!stated.empty() && (stated.back() == '\n' || stated.back() == '\r')) stated.pop_back();
  if (stated != Sha256Hex(std::string_view(text).substr(0, line))) {
    *why = "the log was changed after it was written: its checksum does not match";
    return false;
  }
  return true;
}
