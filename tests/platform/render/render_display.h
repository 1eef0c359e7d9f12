// Gives the GL tests an X display: the one in DISPLAY, else a private Xvfb started for this
// test process (Mesa's software renderer, no GPU needed). Without either the tests skip, and
// they skip under CPU emulation (ARENA_EMULATED, set by ./check --arm64): an emulated Mesa
// through an emulated X client proves nothing about a phone's GPU and takes minutes a test.
#pragma once

#include <dlfcn.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

#include "support/GameRun.h"

namespace render_test {

inline pid_t& XvfbPid() {
  static pid_t pid = 0;
  return pid;
}

inline void StopXvfb() {
  if (XvfbPid() > 0) {
    kill(XvfbPid(), SIGTERM);
    waitpid(XvfbPid(), nullptr, 0);
    XvfbPid() = 0;
  }
}

// Why the GL and window tests cannot run here, or an empty string when they can.
inline std::string& SkipReason() {
  static std::string reason;
  return reason;
}

// True when DISPLAY names a display to try. Starts Xvfb at most once per process, with a
// screen of `screen` ("WxHxDepth"; windows may be larger than it). False, with SkipReason()
// saying why, when there is none.
inline bool EnsureDisplay(const char* screen = "1280x720x24") {
  static int state = -1;  // -1 not tried, 0 none, 1 have one
  if (state >= 0) return state == 1;
  if (const char* emulator = std::getenv("ARENA_EMULATED"); emulator && *emulator) {
    SkipReason() = std::string("GL and window tests are skipped under emulation (") + emulator +
                   "): they need the device's own GL driver";
    return (state = 0) == 1;
  }
  SkipReason() = "no X display and no Xvfb";
  const char* display = std::getenv("DISPLAY");
  if (display && *display) return (state = 1) == 1;
  state = 0;
  std::string number;
  const pid_t pid = test_support::StartXvfb(screen, number);
  if (pid < 0) return false;
  XvfbPid() = pid;
  std::atexit(StopXvfb);
  if (number.empty()) {
    StopXvfb();
    return false;
  }
  setenv("DISPLAY", (":" + number).c_str(), 1);
  setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
  // Mesa unloads its software driver when the last context goes. Loaded here once and never
  // unloaded, it stays mapped until exit, so the leak checker's report of the allocations the
  // driver keeps names it (and tools/sanitizers/lsan.supp can leave them out) instead of
  // showing an unknown module.
  dlopen("/usr/lib/x86_64-linux-gnu/dri/swrast_dri.so", RTLD_LAZY | RTLD_NODELETE);
  return (state = 1) == 1;
}

}  // namespace render_test
