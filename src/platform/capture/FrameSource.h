// Whatever holds the last presented frame's pixels (the GL renderer keeps them in its frame
// buffer). Screen capture reads through this, so it needs no GL of its own.
#pragma once

#include <cstdint>
#include <vector>

namespace eng {

class FrameSource {
 public:
  virtual ~FrameSource() = default;
  // RGBA, 8 bits a channel, top row first. False when no frame has been presented yet.
  virtual bool ReadLastFrame(std::vector<uint8_t>& rgba, int& width, int& height) = 0;
};

}  // namespace eng
