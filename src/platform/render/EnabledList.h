// The renderer's list of the enabled components of one kind (mesh renderers, particle
// systems) in the order they were enabled. Enabling and disabling cost the same whatever the
// list's length: a disabled entry leaves a null hole, and the holes (with entries an engine
// dropped without disabling them) are squeezed out once they are half the list. Readers skip
// null entries. T declares `size_t enabledSlot_` and befriends this class.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Ref.h"

namespace eng {

template <class T>
class EnabledList {
 public:
  void Add(T& item) {
    if (items_.size() >= compactAt_) Compact();
    item.enabledSlot_ = items_.size();
    items_.emplace_back(&item);
  }
  void Remove(T& item) {
    size_t slot = item.enabledSlot_;
    if (slot >= items_.size() || items_[slot].Get() != &item) {
      // Out of step (a list left over from an engine that is gone): find it the slow way.
      for (slot = 0; slot < items_.size() && items_[slot].Get() != &item; ++slot) {
      }
      if (slot == items_.size()) return;
    }
    items_[slot] = nullptr;
    if (++holes_ * 2 > items_.size()) Compact();
  }
  const std::vector<Ref<T>>& items() const { return items_; }

 private:
  void Compact() {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i)
      if (T* t = items_[i].Get()) {
        t->enabledSlot_ = kept;
        items_[kept++] = items_[i];
      }
    items_.resize(kept);
    holes_ = 0;
    compactAt_ = kept < 8 ? 16 : 2 * kept;
  }

  std::vector<Ref<T>> items_;
  size_t holes_ = 0;
  size_t compactAt_ = 16;  // a list this long is squeezed before it grows further
};

}  // namespace eng
