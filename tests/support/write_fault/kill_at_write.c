// Preloaded into the game by the kill-at-every-write tests. Counts the calls that write a file at
// an offset (how SQLite writes its database and log) and, at the Nth, kills the process with
// SIGKILL before that write reaches the file, as a crash at that moment would.
//   ARENA_KILL_AT_WRITE=N   the write to die at (absent or 0: only count)
//   ARENA_WRITE_COUNT=FILE  receives the number of writes when the process exits normally
#define _GNU_SOURCE
#include <dlfcn.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <sys/types.h>
#include <unistd.h>

static long g_killAt = 0;
static long g_count = 0;

__attribute__((constructor)) static void ReadSettings(void) {
  const char* killAt = getenv("ARENA_KILL_AT_WRITE");
  g_killAt = killAt ? atol(killAt) : 0;
}

static void CountWrite(void) {
  if (__atomic_add_fetch(&g_count, 1, __ATOMIC_SEQ_CST) == g_killAt) kill(getpid(), SIGKILL);
}

ssize_t pwrite64(int fd, const void* buffer, size_t bytes, off64_t offset) {
  static ssize_t (*next)(int, const void*, size_t, off64_t) = NULL;
  if (!next) next = (ssize_t(*)(int, const void*, size_t, off64_t))dlsym(RTLD_NEXT, "pwrite64");
  CountWrite();
  return next(fd, buffer, bytes, offset);
}

ssize_t pwrite(int fd, const void* buffer, size_t bytes, off_t offset) {
  static ssize_t (*next)(int, const void*, size_t, off_t) = NULL;
  if (!next) next = (ssize_t(*)(int, const void*, size_t, off_t))dlsym(RTLD_NEXT, "pwrite");
  CountWrite();
  return next(fd, buffer, bytes, offset);
}

static void ReportCount(void) {
  const char* file = getenv("ARENA_WRITE_COUNT");
  if (!file) return;
  FILE* out = fopen(file, "w");
  if (!out) return;
  fprintf(out, "%ld\n", g_count);
  fclose(out);
}

// A normal exit: through exit() (the destructor) or straight to _exit, as the game ends once its
// store is closed.
__attribute__((destructor)) static void ReportAtExit(void) {
  ReportCount();
}

__attribute__((noreturn)) static void ExitNow(int status, const char* name) {
  static void (*next)(int) = NULL;
  if (!next) next = (void (*)(int))dlsym(RTLD_NEXT, name);
  ReportCount();
  next(status);
  abort();  // the real call does not return
}

void _exit(int status) {
  ExitNow(status, "_exit");
}

void _Exit(int status) {
  ExitNow(status, "_Exit");
}
