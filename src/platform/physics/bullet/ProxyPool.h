// Spare records for the world's colliders, bodies or joints. Each component that may enter the
// world is counted from its Awake to its end, and the pool keeps a record ready for every one
// of them not in the world now: a ragdoll built inactive with its level then enters mid-fight
// without allocating, and records that leave the world wait here for the next to enter.
#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace eng {

template <class T>
class ProxyPool {
 public:
  // One more component exists; `inWorld` records are in use now. `prepare` readies a new
  // record (room in its lists).
  template <class Prepare>
  void Expect(size_t inWorld, Prepare prepare) {
    ++expected_;
    while (inWorld + spare_.size() < expected_) {
      spare_.push_back(std::make_unique<T>());
      prepare(*spare_.back());
    }
    // Every record can end up spare at once (a whole level hidden): room for all of them.
    if (spare_.capacity() < expected_) spare_.reserve(2 * expected_);
  }
  // A component counted by Expect is gone. Its record stays: a scene's worth of spares is
  // what the next scene will ask for.
  void Forget() {
    if (expected_ > 0) --expected_;
  }

  // A blank record: a spare one, or a new one when more entered than were expected.
  std::unique_ptr<T> Take() {
    if (spare_.empty()) return std::make_unique<T>();
    std::unique_ptr<T> p = std::move(spare_.back());
    spare_.pop_back();
    return p;
  }
  // A record that left the world, already blanked by the caller.
  void Give(std::unique_ptr<T> p) { spare_.push_back(std::move(p)); }

  size_t spare() const { return spare_.size(); }
  size_t expected() const { return expected_; }

 private:
  size_t expected_ = 0;
  std::vector<std::unique_ptr<T>> spare_;
};

}  // namespace eng
