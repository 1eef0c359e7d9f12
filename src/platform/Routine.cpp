#include "platform/Routine.h"

#include <new>

namespace eng {
namespace {

// Size classes of 64 bytes up to 4 KB; larger frames (rare: a routine with big locals) go
// straight to the heap. A freed frame keeps its class's list link in its first bytes.
constexpr std::size_t kGrain = 64;
constexpr std::size_t kClasses = 64;

struct FreeFrame {
  FreeFrame* next;
};

FreeFrame* g_free[kClasses] = {};

std::size_t ClassOf(std::size_t size) {
  return (size + kGrain - 1) / kGrain - 1;
}

// Frames are carved from blocks of this many: a class that runs dry costs one allocation.
constexpr std::size_t kBlock = 16;

void Refill(std::size_t c) {
  const std::size_t frame = (c + 1) * kGrain;
  auto* block = static_cast<unsigned char*>(::operator new(kBlock* frame));
  for (std::size_t i = kBlock; i-- > 0;) {
    auto* f = reinterpret_cast<FreeFrame*>(block + i * frame);
    f->next = g_free[c];
    g_free[c] = f;
  }
}

// Under AddressSanitizer every frame goes back to the heap, so a routine used after its end is
// still caught instead of landing in a recycled frame.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPool = false;
#else
constexpr bool kPool = true;
#endif

}  // namespace

void* Routine::promise_type::operator new(std::size_t size) {
  const std::size_t c = kPool ? ClassOf(size) : kClasses;
  if (c >= kClasses) return ::operator new(size);
  if (!g_free[c]) Refill(c);
  FreeFrame* f = g_free[c];
  g_free[c] = f->next;
  return f;
}

void Routine::Prewarm(std::size_t largest) {
  if (!kPool) return;
  for (std::size_t c = 0; c < kClasses && c <= ClassOf(largest); ++c)
    if (!g_free[c]) Refill(c);
}

void Routine::promise_type::operator delete(void* frame, std::size_t size) noexcept {
  const std::size_t c = kPool ? ClassOf(size) : kClasses;
  if (c >= kClasses) return ::operator delete(frame);
  auto* f = static_cast<FreeFrame*>(frame);
  f->next = g_free[c];
  g_free[c] = f;
}

}  // namespace eng
