// Hands work from a network's own threads to the main thread: any thread queues an action, the
// main thread runs the queue at the start of the next frame (phase Input). The mobile-ads
// network reports the end of its initialisation this way.
#pragma once

#include <functional>
#include <mutex>
#include <vector>

namespace eng {

class EventExecutor {
 public:
  // Any thread. The action runs on the main thread in the next Drain.
  void ExecuteInUpdate(std::function<void()> action);
  // Main thread only. Runs, in order, every action queued before the call; actions that these
  // queue wait for the next Drain, so a self-requeueing action cannot stall the frame.
  void Drain();
  // Any thread; the answer may be stale by the time it is read.
  size_t Pending() const;

 private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> queue_;    // guarded by mutex_
  std::vector<std::function<void()>> running_;  // main thread only; keeps its capacity
};

}  // namespace eng
