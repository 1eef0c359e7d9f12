/*
 * Switches a window between two pages by toggling its children; OnEnable and both operations go
 * through Show, and the page's own active flag is the record of which one is up.
 */
#include "flow/SettingsPages.h"

#include "platform/Transform.h"

void SettingsPages::OnEnable() {
  Show(false);
}

void SettingsPages::ShowAccessibility() {
  Show(true);
}

void SettingsPages::ShowGeneral() {
  Show(false);
}

bool SettingsPages::accessibilityShown() const {
  const eng::GameObject* page = accessPage.Get();
  return page && page->activeSelf();
}

void SettingsPages::Show(bool access) {
  eng::GameObject* w = window.Get();
  eng::GameObject* page = accessPage.Get();
  if (!w || !page) return;
  for (eng::Transform* child : w->transform().children()) {
    eng::GameObject& o = child->gameObject();
    // The shared object keeps whatever state it has, and the page is set once after the loop.
    if (&o == page || &o == shared.Get()) continue;
    o.SetActive(!access);
  }
  page->SetActive(access);
}

const eng::OpTable& SettingsPages::Ops() const {
  static const eng::OpTable table{
      eng::Op<&SettingsPages::ShowAccessibility>("ShowAccessibility"),
      eng::Op<&SettingsPages::ShowGeneral>("ShowGeneral"),
  };
  return table;
}
