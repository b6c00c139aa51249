/*
 * Each method here takes mutex_ before it touches the graphs or the outcome, so the rip thread's
 * writes and the front end's reads never interleave, and readers get copies or shared pointers
 * rather than references into the guarded members.
 */
#include "rip/rip_job_handle.h"

std::shared_ptr<const ParanoiaGraph> RipJobHandle::Graph(int position) const {
  std::lock_guard<std::mutex> lock(mutex_);
  if (position < 0 || static_cast<size_t>(position) >= graphs_.size()) return nullptr;
  return graphs_[static_cast<size_t>(position)];
}

void RipJobHandle::ResetGraphs(size_t count) {
  std::lock_guard<std::mutex> lock(mutex_);
  graphs_.assign(count, nullptr);
}

std::shared_ptr<ParanoiaGraph> RipJobHandle::NewGraph(int position) {
  // The graph is allocated before the lock is taken, so the allocation does not hold up readers; a
  // position outside the range set by ResetGraphs still gets a graph to paint, but it is not
  // stored.
  auto graph = std::make_shared<ParanoiaGraph>();
  std::lock_guard<std::mutex> lock(mutex_);
  if (position >= 0 && static_cast<size_t>(position) < graphs_.size()) graphs_[static_cast<size_t>(position)] = graph;
  return graph;
}

size_t RipJobHandle::AddTrack(const RipTrackResult& track) {
  std::lock_guard<std::mutex> lock(mutex_);
  outcome_.Tracks.push_back(track);
  return outcome_.Tracks.size() - 1;
}

std::vector<RipTrackResult> RipJobHandle::Tracks() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outcome_.Tracks;
}

void RipJobHandle::SetOutcome(RipOutcome outcome) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The caller's Tracks are dropped in favour of those gathered through AddTrack, so an outcome
  // built without the track list cannot erase the results already reported.
  outcome.Tracks = std::move(outcome_.Tracks);
  outcome_ = std::move(outcome);
}

RipOutcome RipJobHandle::Outcome() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return outcome_;
}
