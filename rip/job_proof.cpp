/*
 * Builds a job's proof of its rip and writes it out. StartJobProof takes the disc layout, the
 * drive's read offset and the AccurateRip and CUETools database answers once, on the rip thread,
 * and fills the log's header. Per track, NewTrackProof starts the checksums, then JudgeTrack and
 * CheckCtdb compare them; CheckCtdb also stores each audio track's CUETools checksum in CtdbCrcs.
 * WriteProofFiles runs last: the disc-wide CUETools verdict needs every audio track's checksum
 * stored by then.
 */
#include "rip/job_proof.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "naming/folders.h"
#include "naming/name.h"
#include "output/include/brindleworth_plugin.h"
#include "platform/file_io.h"
#include "platform/text_util.h"

int32_t ReadOffsetFor(const char* offsets, const std::string& identity) {
  std::string_view list(offsets);
  while (!list.empty()) {
    // find gives npos for the last entry; the min turns it into the list's end. For "A B=+6;C=-2"
    // the first entry is "A B=+6".
    const size_t end = std::min(list.find(';'), list.size());
    const std::string_view entry = list.substr(0, end);
    // rfind takes the last "=", so a name may contain "=". strtol reads "+6" as 6 and "-2" as -2.
    const size_t equals = entry.rfind('=');
    if (equals != std::string_view::npos && EqualsNoCase(TrimBlanks(entry.substr(0, equals)), identity))
      return static_cast<int32_t>(std::strtol(std::string(entry.substr(equals + 1)).c_str(), nullptr, 10));
    list.remove_prefix(std::min(end + 1, list.size()));
  }
  return 0;
}

void StartJobProof(JobProof& proof, const Settings& s, const Toc& toc, const Toc& driveToc,
                   const std::string& driveIdentity) {
  const int count = toc.TrackCount();
  // A driveToc with another track count is not this disc's, so the job's toc is used instead.
  const Toc& real = driveToc.TrackCount() == count ? driveToc : toc;
  for (int i = 0; i < count; ++i) {
    proof.Tracks.push_back({real.Address(i), toc.IsData(i)});
    if (toc.IsData(i)) continue;
    if (proof.FirstAudio < 0) proof.FirstAudio = i;
    proof.LastAudio = i;
    // Reassigned for each audio track, so it ends as the end of the last one.
    proof.AudioEnd = toc.Address(i + 1);
    proof.AudioSectors.push_back(uint32_t(toc.Address(i + 1) - toc.Address(i)));
  }
  proof.Ids = ComputeAccurateRipIds(proof.Tracks, real.Address(count));
  proof.ReadOffset = ReadOffsetFor(s.ReadOffsets, driveIdentity);
  proof.Normalized = s.Normalize != 0;
  proof.Lookup = s.AccurateRip != 0 || s.RipMode == 3;
  if (proof.Lookup)
    proof.Answer = LookUpAccurateRip(s.AccurateRipServer, s.AccurateRipPath, proof.Ids, long(s.AccurateRipTimeout));

  RipLog& log = proof.Log;
  log.Program = "Brindleworth 1.4";
  log.Drive = driveIdentity;
  // Only a positive offset gets a "+", since to_string already writes the minus sign. Zero gives
  // "0 samples".
  log.ReadOffset = (proof.ReadOffset > 0 ? "+" : "") + std::to_string(proof.ReadOffset) + " samples";
  log.Mode = s.RipMode == 3 ? "Verified" : s.RipMode == 2 ? "Paranoia" : "Fast";
  log.Settings = {
      "Read method: " + std::to_string(s.ReadMethod),
      "Paranoia mode: " + std::to_string(s.ParanoiaMode) + ", " + std::to_string(s.ParanoiaRetries) + " retries",
      std::string("Normalize: ") + (s.Normalize ? std::to_string(s.NormalizePercent) + " %" : "off"),
      std::string("Output module: ") + s.OutModule};
  log.AccurateRip = DescribeLookup(proof);
  proof.CtdbAsked = s.Ctdb != 0;
  // Each audio track starts at -1, meaning not ripped. WithCtdbDisc gives no disc verdict while
  // any -1 remains.
  proof.CtdbCrcs.assign(proof.AudioSectors.size(), -1);
  if (proof.CtdbAsked) {
    proof.Ctdb = LookUpCtdb(s.CtdbServer, real, long(s.AccurateRipTimeout));
    log.Ctdb = DescribeCtdbLookup(proof.Ctdb);
  }
}

namespace {

// The row's place among the disc's audio tracks.
size_t AudioIndex(const JobProof& proof, int row) {
  size_t index = 0;
  // Counts the audio rows before row. For rows [data, audio, audio], row 2 gives index 1.
  for (int i = 0; i < row && i < int(proof.Tracks.size()); ++i) index += !proof.Tracks[size_t(i)].Data;
  return index;
}

}  // namespace

CtdbResult CheckCtdb(JobProof& proof, int row, const TrackProof& track, std::string* text) {
  const size_t index = AudioIndex(proof, row);
  // Stored before the early returns, so the disc's checksum list fills even when no comparison
  // happens.
  if (index < proof.CtdbCrcs.size()) proof.CtdbCrcs[index] = track.CtdbCrc();
  if (!proof.CtdbAsked) return {};
  if (proof.Ctdb.Status != CtdbLookupStatus::Found) {
    *text = proof.Log.Ctdb;
    return {};
  }
  if (proof.Normalized) {
    *text = "not compared (normalised audio)";
    return {};
  }
  const CtdbResult result = JudgeCtdbTrack(proof.Ctdb.Entries, proof.AudioSectors.size(), index, track.CtdbCrc());
  *text = DescribeCtdbResult(result);
  return result;
}

TrackProof NewTrackProof(const JobProof& proof, int row, uint32_t sectors) {
  return TrackProof(sectors, row == proof.FirstAudio, row == proof.LastAudio,
                    CtdbTrackSpan(proof.AudioSectors, AudioIndex(proof, row)));
}

ArTrackResult JudgeTrack(const JobProof& proof, int row, const TrackProof& track) {
  if (proof.Answer.Status != ArLookupStatus::Found) return {};
  // Scaled audio can never match the database's checksums, so it is not compared.
  if (proof.Normalized) return {ArStatus::NotComparable};
  return MatchTrack(proof.Answer.Chunks, proof.Ids, DbarEntryIndex(proof.Tracks, row), track.AccurateRip().V1(),
                    track.AccurateRip().V2());
}

std::string DescribeLookup(const JobProof& proof) {
  if (!proof.Lookup) return "not asked";
  const std::string& file = proof.Answer.Path;
  switch (proof.Answer.Status) {
    case ArLookupStatus::Found:
      return file + ": found, " + std::to_string(proof.Answer.Chunks.size()) + " sets of checksums";
    case ArLookupStatus::NotInDatabase: return file + ": not in the database";
    case ArLookupStatus::Failed: break;
  }
  // Reached for Failed and for any status the switch does not return on.
  return "the database could not be asked: " + proof.Answer.Error;
}

namespace {

bool WriteProofFile(const std::string& path, const std::string& text, std::vector<std::string>* files) {
  std::string error;
  CreateFoldersForPath(path.c_str());
  // A path joins files only when its write succeeded.
  if (!WriteFileAtomically(path, text, &error)) return false;
  files->push_back(path);
  return true;
}

}  // namespace

namespace {

// The log with the whole disc's CUETools database verdict, which needs every audio track.
RipLog WithCtdbDisc(const JobProof& proof) {
  RipLog log = proof.Log;
  // Without a found answer on unscaled audio, the log keeps no disc verdict.
  if (!proof.CtdbAsked || proof.Ctdb.Status != CtdbLookupStatus::Found || proof.Normalized) return log;
  std::vector<uint32_t> crcs;
  for (int64_t crc : proof.CtdbCrcs) {
    if (crc < 0) {
      log.CtdbDisc = "not compared: not every audio track was ripped";
      return log;
    }
    crcs.push_back(uint32_t(crc));
  }
  log.CtdbDisc = DescribeCtdbResult(JudgeCtdbDisc(proof.Ctdb.Entries, CtdbDiscCrc(crcs, proof.AudioSectors)));
  return log;
}

}  // namespace

bool WriteProofFiles(const JobProof& proof, const Settings& s, const TrackList& rows, std::vector<std::string>* files) {
  if (!s.RipLog && !s.CueSheet) return true;
  char name[BW_OUTPUT_PATH_SIZE];
  // Reserves room for the folder and the four-character extension plus its terminator, leaving at
  // least one byte. A 7-character OutputDir leaves sizeof name - 12.
  const size_t room = sizeof name - std::min(sizeof name - 1, std::strlen(s.OutputDir) + 5);
  if (!BuildName(rows, s, kWholeJob, s.LogFmt, name, room)) return false;
  // A name that comes out empty falls back to "rip".
  const std::string base = std::string(s.OutputDir) + (IsEmptyName(s, s.LogFmt, name) ? "rip" : name);
  bool ok = true;
  // The write comes before "&& ok", so the cue sheet is still written after the log fails.
  if (s.RipLog) ok = WriteProofFile(base + ".log", FormatRipLog(WithCtdbDisc(proof)), files) && ok;
  if (s.CueSheet) ok = WriteProofFile(base + ".cue", FormatCueSheet(proof.Cue), files) && ok;
  return ok;
}
