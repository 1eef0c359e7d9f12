// Step routines: C++20 coroutines that a behaviour starts and the engine resumes on game time.
// `co_await WaitSeconds(s)` and `co_await NextFrame()` are the only waits; each lasts at least
// one frame, so a routine can never spin inside one frame.
#pragma once

#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <utility>

namespace eng {

class Routine {
 public:
  struct promise_type {
    double wakeTime = 0;     // game time at which the routine may resume
    uint64_t wakeFrame = 0;  // first frame in which it may resume

    Routine get_return_object() {
      return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    // Game code does not throw; a throwing routine is a programmer mistake.
    void unhandled_exception() { std::terminate(); }
    // Frames come from free lists by size: a routine started in steady state (a hurt effect
    // per hit) takes the frame an ended one gave back instead of allocating. Main thread only,
    // as routines are.
    static void* operator new(std::size_t size);
    static void operator delete(void* frame, std::size_t size) noexcept;
  };
  // Fills the free lists of every frame size up to `largest` bytes with a block of frames each,
  // so the first routines of a fight (a hurt effect and its bar at the first hit) find frames
  // waiting. The engine calls it when it is made; later calls only fill lists run dry.
  static void Prewarm(std::size_t largest);
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  // Hands the coroutine to the scheduler, which then owns it.
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Both waits read the clock through these, so routines need no engine header.
double RoutineClockTime();
uint64_t RoutineClockFrame();

struct WaitSeconds {
  float seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeTime = RoutineClockTime() + seconds;
    h.promise().wakeFrame = RoutineClockFrame() + 1;
  }
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept {
    h.promise().wakeTime = 0;
    h.promise().wakeFrame = RoutineClockFrame() + 1;
  }
  void await_resume() const noexcept {}
};

}  // namespace eng
