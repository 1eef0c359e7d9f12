// A list of listeners for a UI control (a button's onClick, a slider's onValueChanged).
// Listeners may add or remove listeners while the event runs: the change takes effect when the
// outermost Invoke returns, so the listener being called is never moved or freed under it.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace eng {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void AddListener(Listener listener) {
    if (!listener) return;
    (invoking_ ? added_ : listeners_).push_back(std::move(listener));
  }
  // During an Invoke, the listeners of that Invoke still run; the list is empty afterwards
  // (apart from listeners added after this call).
  void RemoveAllListeners() {
    if (invoking_) {
      clearAfter_ = true;
      added_.clear();
    } else {
      listeners_.clear();
    }
  }
  void Invoke(Args... args) {
    ++invoking_;
    for (size_t i = 0; i < listeners_.size(); ++i) listeners_[i](args...);
    if (--invoking_ == 0) Settle();
  }
  size_t ListenerCount() const { return (clearAfter_ ? 0 : listeners_.size()) + added_.size(); }

 private:
  void Settle() {
    if (clearAfter_) listeners_.clear();
    clearAfter_ = false;
    for (auto& l : added_) listeners_.push_back(std::move(l));
    added_.clear();
  }

  std::vector<Listener> listeners_;
  std::vector<Listener> added_;  // added while invoking
  int invoking_ = 0;
  bool clearAfter_ = false;
};

}  // namespace eng
