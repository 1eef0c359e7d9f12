#include "platform/ads/EventExecutor.h"

namespace eng {

void EventExecutor::ExecuteInUpdate(std::function<void()> action) {
  if (!action) return;
  std::lock_guard lock(mutex_);
  queue_.push_back(std::move(action));
}

void EventExecutor::Drain() {
  {
    std::lock_guard lock(mutex_);
    if (queue_.empty()) return;
    running_.swap(queue_);
  }
  // Outside the lock: an action may queue more, from this thread or another.
  for (auto& action : running_) action();
  running_.clear();
}

size_t EventExecutor::Pending() const {
  std::lock_guard lock(mutex_);
  return queue_.size();
}

}  // namespace eng
