#include "platform/PrefBatch.h"

#include "platform/EngineEvents.h"
#include "platform/PlayerPrefs.h"

namespace eng {
namespace {

int g_depth = 0;

}  // namespace

PrefBatch::PrefBatch() : store_(PlayerPrefs::Store()) {
  if (g_depth++ == 0) store_->BeginBatch();
}

PrefBatch::~PrefBatch() {
  if (--g_depth > 0) return;
  // A test may install another store inside a batch; the one that began it is committed, and
  // only while it is still the installed one (the other may already be gone).
  if (PlayerPrefs::Store() == store_) store_->CommitBatch();
  EngineEvents::PrefBatchCommitted();
}

bool PrefBatch::Open() {
  return g_depth > 0;
}

}  // namespace eng
