#include "platform/Object.h"

#include <cassert>
#include <vector>

namespace eng {
namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 1;
};

// Slots are reused through a free list, so a long session does not grow the table; the
// generation check is what keeps a reused slot from answering an old handle.
struct HandleTable {
  std::vector<Slot> slots{1};  // slot 0 stays empty so a zero handle is always absent
  std::vector<uint32_t> free;
  size_t live = 0;
};

HandleTable& Table() {
  static HandleTable table;
  return table;
}

}  // namespace

Object::Object() {
  auto& t = Table();
  uint32_t index;
  if (!t.free.empty()) {
    index = t.free.back();
    t.free.pop_back();
  } else {
    index = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  t.slots[index].object = this;
  handle_ = {index, t.slots[index].generation};
  ++t.live;
}

Object::~Object() {
  auto& t = Table();
  Slot& slot = t.slots[handle_.index];
  assert(slot.object == this && "handle table out of step with object lifetime");
  slot.object = nullptr;
  ++slot.generation;
  t.free.push_back(handle_.index);
  --t.live;
}

Object* Object::Resolve(HandleId id) {
  auto& t = Table();
  if (id.index == 0 || id.index >= t.slots.size()) return nullptr;
  const Slot& slot = t.slots[id.index];
  return slot.generation == id.generation ? slot.object : nullptr;
}

size_t Object::LiveCount() {
  return Table().live;
}

}  // namespace eng
