/*
 * Opens and closes the jump volume by switching its sphere collider alone, leaving the object's
 * active state untouched.
 */
#include "combat/JumpAttackWindow.h"

#include "platform/GameObject.h"
#include "platform/physics/SphereCollider.h"

namespace {

// A reference that does not resolve, or an object without a sphere collider, is passed over
// silently.
void Switch(const eng::Ref<eng::GameObject>& volume, bool on) {
  if (eng::GameObject* v = volume.Get())
    if (auto* sphere = v->GetComponent<eng::SphereCollider>()) sphere->SetEnabled(on);
}

}  // namespace

void JumpAttackWindow::JumpVolumeOn() {
  Switch(volume, true);
}

void JumpAttackWindow::JumpVolumeOff() {
  Switch(volume, false);
}

const eng::OpTable& JumpAttackWindow::Ops() const {
  static const eng::OpTable table{
      eng::Op<&JumpAttackWindow::JumpVolumeOn>("JumpVolumeOn"),
      eng::Op<&JumpAttackWindow::JumpVolumeOff>("JumpVolumeOff"),
  };
  return table;
}
