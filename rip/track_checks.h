// The second looks a rip takes at a track beyond its checksums: whether a Paranoia copy sits where
// the drive's own reads put the audio, the disc's edge sectors that AccurateRip leaves out read a
// second time, and the samples beyond the disc's edges that the drive could not reach.
#pragma once
#include <cstdint>
#include <string>

#include "rip/job_state.h"
#include "rip/track_judgement.h"
#include "rip/track_proof.h"

namespace ripjob {

// Whether the row's track is the disc's first or last audio track, whose edge sectors AccurateRip
// leaves out; the edge's name for the log ("the disc's first 5 sectors").
bool HasDiscEdge(const Job& job, int row);
std::string DiscEdgeName(const Job& job, int row);
// The edge sectors of copy as they stand in the track's window (Head on the first track, Tail on
// the last).
const std::vector<uint8_t>& DiscEdge(const Job& job, int row, const TrackProof& copy);

// Reads the row's edge sectors again (fast, offset corrected) and compares them with copy.
bool EdgeReadsTheSame(Job& job, int row, int32_t start, const TrackProof& copy);

// A copy made by the Paranoia reader: reads its middle sectors again until two reads line up with
// it. The library keeps the alignment of the first read it verified; a drive whose every read is
// shifted (jitter) leaves the whole copy shifted without a word from the library. Reads that only
// match shifted make a fault; reads that match nowhere leave the alignment not covered.
void CheckAlignment(Job& job, int32_t start, const TrackProof& copy, TrackChecks* checks);

// Samples of the disc's first or last track that lie beyond the disc's edges after read-offset
// correction and that the drive refused to read (silencedBefore: the offset reader's count before
// the track's reads): not covered by anything, named with how many and where.
void NoteSilencedEdges(const Job& job, int row, int32_t start, int32_t length, uint64_t silencedBefore,
                       TrackChecks* checks);

}  // namespace ripjob
