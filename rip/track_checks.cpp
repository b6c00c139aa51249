/*
 * Takes second looks at a ripped track through the job's fast reads (ReadFast, which goes through
 * the offset reader when the job has one). The edge helpers pick Head on the first audio track and
 * Tail on any other row, so callers ask HasDiscEdge first. EdgeReadsTheSame reads that window
 * again at its place in the track and compares the bytes. CheckAlignment reads the middle window's
 * inner sectors again and adds a fault or a not-covered note to checks. NoteSilencedEdges adds a
 * note only when the offset reader's silenced count grew during the track.
 */
#include "rip/track_checks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "drive/read_methods.h"
#include "rip/read_offset.h"

namespace ripjob {

namespace {

// A drive that shifts some reads may hand the copy's own shift back by chance, so two reads must
// line up with it; a drive that reads well does so at once.
constexpr int kAlignmentReads = 7;
// With seven attempts, one read that matches and six that fail or match nowhere leave no note at
// all.
constexpr int kAlignedReadsNeeded = 2;
// 588 frames of 4 bytes fill one 2352-byte sector, so a shift of one whole sector is 588 frames.
constexpr size_t kFrameBytes = 4;
constexpr int32_t kSectorFrames = 588;

}  // namespace

bool HasDiscEdge(const Job& job, int row) { return row == job.Proof.FirstAudio || row == job.Proof.LastAudio; }

std::string DiscEdgeName(const Job& job, int row) {
  return std::string("the disc's ") + (row == job.Proof.FirstAudio ? "first " : "last ") +
         std::to_string(TrackProof::kEdgeSectors) + " sectors";
}

const std::vector<uint8_t>& DiscEdge(const Job& job, int row, const TrackProof& copy) {
  return copy.Window(row == job.Proof.FirstAudio ? TrackWindow::Head : TrackWindow::Tail);
}

bool EdgeReadsTheSame(Job& job, int row, int32_t start, const TrackProof& copy) {
  const TrackWindow window = row == job.Proof.FirstAudio ? TrackWindow::Head : TrackWindow::Tail;
  const std::vector<uint8_t>& kept = copy.Window(window);
  std::vector<uint8_t> again(kept.size());
  // The window holds whole sectors, so a 5-sector Tail window is read back as 5 sectors, starting
  // at start plus the window's first sector.
  const auto sectors = static_cast<uint32_t>(kept.size() / kSectorBytes);
  const int32_t lba = start + static_cast<int32_t>(copy.WindowStart(window));
  return ReadFast(job, lba, sectors, again.data()) && again == kept;
}

void CheckAlignment(Job& job, int32_t start, const TrackProof& copy, TrackChecks* checks) {
  const std::vector<uint8_t>& kept = copy.Window(TrackWindow::Middle);
  // The inner sectors are read again; the outer ones leave room to find a read that is shifted.
  if (kept.size() < 3 * kSectorBytes) return;
  if (std::all_of(kept.begin(), kept.end(), [](uint8_t b) { return b == 0; })) return;  // silence sits anywhere
  // With the 4-sector middle window, inner is 2 sectors, starting one sector after the window's
  // first. That leaves one kept sector on each side, so a read can match shifted by up to 588
  // frames either way.
  const size_t inner = kept.size() - 2 * kSectorBytes;
  const int32_t lba = start + static_cast<int32_t>(copy.WindowStart(TrackWindow::Middle)) + 1;
  std::vector<uint8_t> again(inner);
  int32_t largestShift = 0;
  int aligned = 0;
  for (int attempt = 0; attempt < kAlignmentReads; ++attempt) {
    // A failed read uses up an attempt but counts neither as aligned nor as shifted.
    if (!ReadFast(job, lba, static_cast<uint32_t>(inner / kSectorBytes), again.data())) continue;
    if (std::memcmp(again.data(), kept.data() + kSectorBytes, inner) == 0) {
      if (++aligned == kAlignedReadsNeeded) return;
      continue;
    }
    // Every nonzero shift of whole frames, up to one sector each way, is compared. The largest
    // shift that matched in any attempt is the one reported.
    for (int32_t shift = -kSectorFrames; shift <= kSectorFrames; ++shift)
      if (shift && std::memcmp(again.data(), kept.data() + kSectorBytes + shift * int32_t(kFrameBytes), inner) == 0)
        largestShift = std::max(largestShift, std::abs(shift));
  }
  // A shifted match makes a fault even when one read was aligned. The alignment is noted as not
  // covered only when no read matched at any shift.
  if (largestShift)
    checks->Faults.push_back("the drive's reads do not line up (shifted by up to " + std::to_string(largestShift) +
                             " samples): where the copy sits in the track is not confirmed");
  else if (!aligned)
    checks->NotCovered.push_back("the copy's alignment (no second read of " + TrackTime(lba, start) + " matched it)");
}

void NoteSilencedEdges(const Job& job, int row, int32_t start, int32_t length, uint64_t silencedBefore,
                       TrackChecks* checks) {
  // Nothing is noted when there is no offset reader, or when it silenced no further samples since
  // silencedBefore.
  if (!job.Offset || job.Offset->SilencedSamples() == silencedBefore) return;
  const int32_t offset = job.Proof.ReadOffset;
  // A negative offset reaches before the disc only on the first track, and a positive one past its
  // end only on the last. For example, an offset of +30 names the track's last sector, because 30
  // / 588 is 0.
  if (row == job.Proof.FirstAudio && offset < 0)
    checks->NotCovered.push_back(std::to_string(-offset) + " samples at 0:00.00 lie before the disc's start, " +
                                 "where this drive cannot read: they are silence in the file");
  if (row == job.Proof.LastAudio && offset > 0)
    checks->NotCovered.push_back(std::to_string(offset) + " samples at the end (in " +
                                 TrackTime(start + length - 1 - offset / kSectorFrames, start) +
                                 ") lie past the disc's end, where this drive cannot read: they are silence in "
                                 "the file");
}

}  // namespace ripjob
