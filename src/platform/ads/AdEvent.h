// A list of listeners for one event of an ad (loaded, closed, earned a reward, ...). The game
// binds its handlers here; the network raises the event on the main thread.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

// Hazard: a listener that adds listeners to the event it is running in is deferred to the end
// of the outermost Raise, so the list is never reallocated under the listener being called.
template <class... Args>
class AdEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (!listener) return;
    (raising_ ? added_ : listeners_).push_back(std::move(listener));
  }
  void Raise(Args... args) {
    ++raising_;
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i](args...);
    if (--raising_ == 0) {
      for (auto& l : added_) listeners_.push_back(std::move(l));
      added_.clear();
    }
  }
  size_t ListenerCount() const { return listeners_.size() + added_.size(); }

 private:
  std::vector<Listener> listeners_;
  std::vector<Listener> added_;
  int raising_ = 0;
};

}  // namespace eng
