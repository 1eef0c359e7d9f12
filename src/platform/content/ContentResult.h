// What a content reader gives back: the value it read and every problem with its file and
// place, so every reader, the start-up check and the tests see one shape.
#pragma once

#include <string>
#include <vector>

#include "platform/ContentProblems.h"

namespace eng {

template <class T>
struct ContentResult {
  T value{};  // T{} whenever `errors` holds any, unless the reader keeps what read well
  std::vector<ContentError> errors;

  bool ok() const { return errors.empty(); }
  // "file: JSON pointer: what is wrong", one per error.
  std::vector<std::string> Lines() const {
    std::vector<std::string> lines;
    lines.reserve(errors.size());
    for (const ContentError& e : errors) lines.push_back(e.Line());
    return lines;
  }
};

}  // namespace eng
