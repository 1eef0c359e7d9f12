// Groups preference writes that belong together (a level-up's experience and level, a control's
// saved layout) so that a crash can never store half of them. Lives on the stack around them.
#pragma once

namespace eng {

class PrefStore;

class PrefBatch {
 public:
  // Batches nest: only the outermost one commits, when it goes.
  PrefBatch();
  ~PrefBatch();
  PrefBatch(const PrefBatch&) = delete;
  PrefBatch& operator=(const PrefBatch&) = delete;

  // True while any batch is open (the trace marks the writes inside one).
  static bool Open();

 private:
  PrefStore* store_;  // the store installed when the outermost batch began
};

}  // namespace eng
