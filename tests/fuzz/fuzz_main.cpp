// One libFuzzer executable per target: ARENA_FUZZ_TARGET names it (tests/fuzz/fuzz.cmake).
#include <cstddef>
#include <cstdint>

#include "FuzzTargets.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Run(ARENA_FUZZ_TARGET, data, size);
  return 0;
}
