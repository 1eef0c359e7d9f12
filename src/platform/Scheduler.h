// Named timers and step routines of every behaviour, run on game time in phase 6 of a frame.
// Storage is reserved up front and reused, so steady frames make no heap allocation.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Object.h"
#include "platform/Ops.h"
#include "platform/Routine.h"

namespace eng {

class Behaviour;

class Scheduler {
 public:
  Scheduler();
  ~Scheduler();
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  void AddTimer(Behaviour& owner, OpId op, double due, float repeat);
  void CancelTimers(const Behaviour& owner, OpId op);  // op 0 cancels all of the owner's
  bool HasTimer(const Behaviour& owner, OpId op) const;

  void StartRoutine(Behaviour& owner, Routine routine);
  // Ends every routine of a behaviour (its object went inactive, or it is being destroyed).
  void StopRoutines(Behaviour& owner);

  // Resumes routines whose wait is over, then fires due timers in due-time order.
  void Run(double now, uint64_t frame);

  size_t TimerCount() const { return timers_.size(); }
  size_t RoutineCount() const { return routines_.size(); }

 private:
  struct Timer {
    double due;
    uint64_t seq;  // keeps timers due at the same moment in the order they were set
    Behaviour* owner;
    HandleId ownerId;
    OpId op;
    float repeat;
  };
  struct Running {
    Routine::Handle handle;
    Behaviour* owner;
    HandleId ownerId;
  };
  static bool Later(const Timer& a, const Timer& b);
  void RemoveDeadRoutines();

  std::vector<Timer> timers_;  // a min-heap on (due, seq)
  std::vector<Running> routines_;
  uint64_t seq_ = 0;
  bool resuming_ = false;
  bool routinesDead_ = false;
};

}  // namespace eng
