#include <cstdio>
#include <cstdlib>

#include "app/GameApp.h"

namespace {

// Sanitized builds end the ordinary way, so the leak check at exit sees every object freed.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kFreeAtExit = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
constexpr bool kFreeAtExit = true;
#else
constexpr bool kFreeAtExit = false;
#endif
#else
constexpr bool kFreeAtExit = false;
#endif

}  // namespace

int main(int argc, char** argv) {
  if (kFreeAtExit) return GameApp().Run(argc, argv);
  // By the time Run returns the store is saved and closed, the trace and the start-up times are
  // written and the window is closed: what is left is memory (the content, the string tables,
  // the libraries' own statics), which the system takes back at once. Freeing it object by
  // object was a fifth of a short run's time.
  auto* app = new GameApp();
  const int status = app->Run(argc, argv);
  std::fflush(nullptr);
  std::_Exit(status);
}
