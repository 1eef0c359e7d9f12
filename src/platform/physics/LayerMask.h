// Bit masks over the 32 object layers, as queries and ground checks take them. A mask is a
// plain uint32_t so game fields can hold one without depending on this header's helpers.
#pragma once

#include <cassert>
#include <cstdint>
#include <initializer_list>

namespace eng {

struct LayerMask {
  static constexpr uint32_t kAll = 0xffffffffu;
  static constexpr uint32_t kNone = 0u;

  static constexpr uint32_t Bit(int layer) {
    assert(layer >= 0 && layer < 32 && "layers are 0..31");
    return 1u << static_cast<uint32_t>(layer);
  }
  static constexpr uint32_t Of(std::initializer_list<int> layers) {
    uint32_t mask = 0;
    for (int l : layers) mask |= Bit(l);
    return mask;
  }
  static constexpr bool Contains(uint32_t mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace eng
