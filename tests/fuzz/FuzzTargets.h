// The fuzz targets: each takes arbitrary bytes as one kind of outside input (a content file, a
// scenario, a preference database) through the same path the game reads it by. The libFuzzer
// executables and the replay of found cases (test_fuzz_cases) both call these.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace fuzz {

// Names in the order ./check --fuzz runs them; each has a corpus folder tests/fuzz/<name>.
const std::vector<std::string>& TargetNames();

// Runs one input through the named target; false when there is no such target. A fault in the
// code under test shows as a crash or a sanitizer report, never as a return value.
bool Run(std::string_view target, const uint8_t* data, size_t size);

}  // namespace fuzz
