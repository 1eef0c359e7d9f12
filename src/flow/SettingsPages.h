// The two pages of a settings window: the game's rows, and the accessibility rows in a page of
// their own, one at a time, so both fit the window at every screen size and text size.
#pragma once

#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class SettingsPages : public eng::Behaviour {
  ENG_COMPONENT(SettingsPages)

 public:
  // The panel opens on the first page.
  void OnEnable() override;

  // Shows the accessibility page over the window: every other child of the window hides but
  // `shared` (the close button), so rows added to the first page later go with it.
  void ShowAccessibility();
  void ShowGeneral();
  bool accessibilityShown() const;

  eng::Ref<eng::GameObject> window;
  eng::Ref<eng::GameObject> accessPage;
  eng::Ref<eng::GameObject> shared;

 private:
  void Show(bool access);
};
