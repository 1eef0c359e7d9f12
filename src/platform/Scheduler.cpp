/*
 * Runs timed calls and coroutines for behaviours. Run first resumes the routines whose wait has
 * ended, then fires due timers from a heap, so a timer set by a routine can still fire in the same
 * Run. Timers find their owner again by handle id, since it may be gone by the time they come due.
 * Routines stopped while others are being resumed are only marked, then freed after the loop.
 */
#include "platform/Scheduler.h"

#include <algorithm>
#include <array>
#include <cassert>

#include "platform/Behaviour.h"

namespace eng {

Scheduler::Scheduler() {
  timers_.reserve(4096);
  routines_.reserve(4096);
}

Scheduler::~Scheduler() {
  // Listed coroutine frames are owned here; entries already ended hold an empty handle.
  for (auto& r : routines_)
    if (r.handle) r.handle.destroy();
}

bool Scheduler::Later(const Timer& a, const Timer& b) {
  // The std heap functions keep the greatest element in front, so the order is inverted to put the
  // earliest there. With equal due times, seq 5 fires before seq 6.
  return a.due != b.due ? a.due > b.due : a.seq > b.seq;
}

void Scheduler::AddTimer(Behaviour& owner, OpId op, double due, float repeat) {
  timers_.push_back({due, seq_++, &owner, owner.Handle(), op, repeat});
  std::push_heap(timers_.begin(), timers_.end(), Later);
}

void Scheduler::CancelTimers(const Behaviour& owner, OpId op) {
  auto gone = [&](const Timer& t) {
    return t.ownerId == owner.Handle() && (op == 0 || t.op == op);
  };
  timers_.erase(std::remove_if(timers_.begin(), timers_.end(), gone), timers_.end());
  // Erasing breaks the heap order, which the next push or pop relies on.
  std::make_heap(timers_.begin(), timers_.end(), Later);
}

bool Scheduler::HasTimer(const Behaviour& owner, OpId op) const {
  for (const auto& t : timers_)
    if (t.ownerId == owner.Handle() && (op == 0 || t.op == op)) return true;
  return false;
}

void Scheduler::StartRoutine(Behaviour& owner, Routine routine) {
  Routine::Handle h = routine.Release();
  if (!h) return;
  // The first step runs at once; a routine that finishes in it is never listed or counted.
  h.resume();
  if (h.done()) {
    h.destroy();
    return;
  }
  routines_.push_back({h, &owner, owner.Handle()});
  ++owner.routines_;
}

void Scheduler::StopRoutines(Behaviour& owner) {
  if (owner.routines_ == 0) return;
  for (auto& r : routines_) {
    if (r.handle && r.ownerId == owner.Handle()) {
      // A routine may deactivate its own object; never destroy the frame that is running.
      if (resuming_) {
        // Run skips entries without an owner and frees them after its loop.
        r.owner = nullptr;
      } else {
        r.handle.destroy();
        r.handle = {};
      }
      routinesDead_ = true;
    }
  }
  owner.routines_ = 0;
}

void Scheduler::RemoveDeadRoutines() {
  auto dead = [](const Running& r) { return !r.handle; };
  routines_.erase(std::remove_if(routines_.begin(), routines_.end(), dead), routines_.end());
  routinesDead_ = false;
}

void Scheduler::Run(double now, uint64_t frame) {
  // Routines started while resuming wait for the next frame: only the ones present now run.
  resuming_ = true;
  const size_t count = routines_.size();
  for (size_t i = 0; i < count; ++i) {
    Running& r = routines_[i];
    if (!r.handle || !r.owner) continue;
    auto& p = r.handle.promise();
    if (frame < p.wakeFrame || now < p.wakeTime) continue;
    Routine::Handle h = r.handle;
    h.resume();
    // The vector may have grown while resuming; index again instead of keeping a reference.
    Running& after = routines_[i];
    if (h.done()) {
      // The routine may have destroyed its owner, so the id is resolved before the pointer is
      // used. A null owner means StopRoutines has already zeroed the count.
      if (after.owner && Object::Resolve(after.ownerId)) --after.owner->routines_;
      h.destroy();
      after.handle = {};
      routinesDead_ = true;
    }
  }
  resuming_ = false;
  for (auto& r : routines_) {
    if (r.handle && !r.owner) {
      r.handle.destroy();
      r.handle = {};
    }
  }
  if (routinesDead_) RemoveDeadRoutines();

  while (!timers_.empty() && timers_.front().due <= now) {
    std::pop_heap(timers_.begin(), timers_.end(), Later);
    Timer t = timers_.back();
    timers_.pop_back();
    auto* owner = static_cast<Behaviour*>(Object::Resolve(t.ownerId));
    if (!owner) continue;  // the component is gone; so is its timer
    if (t.repeat > 0) {
      // Queued again before the call, so the callee can cancel it. Due 1.0, repeat 0.5, now 2.2:
      // it fires for 1.0, 1.5 and 2.0, leaving 2.5.
      timers_.push_back({t.due + t.repeat, seq_++, owner, t.ownerId, t.op, t.repeat});
      std::push_heap(timers_.begin(), timers_.end(), Later);
    }
    owner->Call(t.op, {});
  }
}

}  // namespace eng
