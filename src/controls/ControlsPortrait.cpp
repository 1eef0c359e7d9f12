#include "controls/ControlsPortrait.h"

#include "controls/DragWindow.h"
#include "platform/PlayerPrefs.h"
#include "platform/input/Screen.h"

void ControlsPortrait::Add(int index, glm::vec2 portrait) {
  UICustomization* e = editor.Get();
  if (!e || index < 0 || static_cast<size_t>(index) >= e->uiButtons.size()) return;
  const VectorPosition& home = e->uiButtons[static_cast<size_t>(index)].vectorPosition;
  entries_.push_back({index, {home.x, home.y}, portrait});
  applied_ = false;
}

void ControlsPortrait::Apply() {
  const bool tall = eng::Screen::height() > eng::Screen::width();
  if (applied_ && tall == portrait_) return;
  UICustomization* e = editor.Get();
  if (!e) return;
  applied_ = true;
  portrait_ = tall;
  for (eng::Ref<eng::PortraitLayout>& canvas : canvases)
    if (eng::PortraitLayout* c = canvas.Get()) c->Apply();
  const bool stored = eng::PlayerPrefs::GetInt("IsPositionChanged", 0) == 1;
  for (const Entry& entry : entries_) {
    if (static_cast<size_t>(entry.index) >= e->uiButtons.size()) continue;
    UIButtons& b = e->uiButtons[static_cast<size_t>(entry.index)];
    const glm::vec2 home = tall ? entry.portrait : entry.landscape;
    // RESET goes to the default of the shape the screen has.
    b.vectorPosition = {home.x, home.y, 0.0f};
    for (eng::RectTransform* rect : {b.controllButton.Get(), b.dragableButton.Get()}) {
      if (!rect) continue;
      if (!stored) rect->anchoredPosition = home;
      // A layout saved in the other shape may reach past this one's edges.
      DragWindow::KeepOnScreen(*rect);
    }
  }
}

ENG_NO_OPS(ControlsPortrait)
