/*
 * Lets the player move, resize and fade the on-screen controls by editing replicas on a separate
 * canvas. Changes touch only the replicas until SaveData copies them to the play controls and
 * writes them to PlayerPrefs; Exit drops them, and ResetData puts both sides back to the default
 * and stores that. Awake loads a stored layout if one is marked as changed. The sliders act on the
 * entry named by index, which a press on a replica sets, and color is one shared tint whose alpha
 * is rewritten for whichever control is being handled.
 */
#include "controls/UICustomization.h"

#include <cassert>

#include "audio/GameSound.h"
#include "controls/DragWindow.h"
#include "platform/Log.h"
#include "platform/Ops.h"
#include "platform/PlayerPrefs.h"
#include "platform/PrefBatch.h"
#include "platform/Transform.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"

eng::Ref<UICustomization> UICustomization::instance_;

namespace {

// Beyond the editor's slider either way, short of a control too small to find or one that
// covers the screen: the bounds of a size called by name.
constexpr float kMinButtonSize = 0.1f;
constexpr float kMaxButtonSize = 10.0f;

// The play control shows the stored transparency through a group over all its images.
void ShowTransparency(eng::RectTransform& control, float alpha) {
  // The group is added the first time a control needs one and reused after that.
  auto* group = control.gameObject().GetComponent<eng::CanvasGroup>();
  if (!group) group = &control.gameObject().AddComponent<eng::CanvasGroup>();
  group->alpha = alpha;
}

// Null when the replica has too few children or that child has no image; child must not be
// negative.
eng::Image* ImageOfChild(const eng::RectTransform& replica, int child) {
  const eng::Transform& t = replica.transform();
  if (child >= t.childCount()) return nullptr;
  return t.GetChild(child).gameObject().GetComponent<eng::Image>();
}

}  // namespace

// Null before an editor has woken and after the current one is destroyed, so callers have to
// check.
UICustomization* UICustomization::Instance() {
  return instance_.Get();
}

// Key(3, "scaleX") gives "3scaleX". The number is the entry's place in uiButtons, so reordering
// that list would hand stored layouts to the wrong controls.
std::string UICustomization::Key(int index, std::string_view suffix) {
  std::string key = std::to_string(index);
  key += suffix;
  return key;
}

void UICustomization::Awake() {
  instance_ = this;
  // Without the mark the controls stay where the scene put them.
  if (eng::PlayerPrefs::GetInt("IsPositionChanged", 0) == 1) LoadDataFromPrefs();
}

void UICustomization::OnDestroy() {
  // Clears the pointer only if it still names this editor, so destroying an old one does not
  // unregister its successor.
  if (instance_.Get() == this) instance_ = nullptr;
}

// Hides the covered panels that are showing and remembers just those, so that OnDisable does not
// open a panel that was already closed.
void UICustomization::OnEnable() {
  hidden_.clear();
  for (eng::Ref<eng::GameObject>& panel : coveredPanels)
    if (eng::GameObject* p = panel.Get(); p && p->activeSelf()) {
      p->SetActive(false);
      hidden_.push_back(panel);
    }
}

void UICustomization::OnDisable() {
  for (eng::Ref<eng::GameObject>& panel : hidden_) eng::SetActive(panel, true);
  hidden_.clear();
}

void UICustomization::BackClick() const {
  game_sound::Effect(&AudioClipsSource::BackButtonClip);
}

// The entry the sliders work on. A bad index trips the assert in debug builds; with asserts
// compiled out it gives null, and the callers then do nothing.
UIButtons* UICustomization::Selected() {
  assert(index >= 0 && static_cast<size_t>(index) < uiButtons.size() &&
         "a replica's DragWindow index must name an entry of uiButtons");
  if (index < 0 || static_cast<size_t>(index) >= uiButtons.size()) return nullptr;
  return &uiButtons[static_cast<size_t>(index)];
}

void UICustomization::Tint(eng::RectTransform& replica) const {
  const eng::Transform& t = replica.transform();
  // Starts at 1 to leave the drag highlight, child 0, in its own colour. The whole colour is
  // written, alpha included.
  for (int i = 1; i < t.childCount(); ++i)
    if (auto* image = t.GetChild(i).gameObject().GetComponent<eng::Image>()) image->color = color;
}

void UICustomization::CustomizeControll() {
  game_sound::Effect(&AudioClipsSource::ButtonClick);
  eng::SetActive(drageableUICanvas, true);
  eng::SetActive(playerControllCanvas, false);
}

// Scales the selected replica alone; the play control follows when SaveData runs.
void UICustomization::ButtonSize(float value) {
  if (!eng::OpArgumentInRange(*this, "UICustomization.ButtonSize", value, kMinButtonSize,
                              kMaxButtonSize))
    return;
  if (UIButtons* b = Selected())
    if (eng::RectTransform* replica = b->dragableButton.Get()) {
      replica->transform().localScale = glm::vec3(value);
      DragWindow::KeepOnScreen(*replica);  // growing at an edge would push it off
    }
}

void UICustomization::ButtonTranparency(float value) {
  if (!eng::OpArgumentInRange(*this, "UICustomization.ButtonTranparency", value, 0.0f, 1.0f))
    return;
  // Stored even when nothing is selected, as the tint is shared by all replicas.
  color.a = value;
  if (UIButtons* b = Selected())
    if (eng::RectTransform* replica = b->dragableButton.Get()) Tint(*replica);
}

// Writes one replica's place, scale and transparency under the keys of control arrIndex. Both
// checks come before the first write, so a refused call leaves the stored values untouched.
void UICustomization::SaveDataToPrefs(eng::GameObject& transform, int arrIndex) {
  // Called by name too (the driver, a data file), so the object may be anything: what is not a
  // control's replica is refused with a warning rather than written under a control's keys.
  const auto* rect = transform.GetComponent<eng::RectTransform>();
  const eng::Image* face = rect ? ImageOfChild(*rect, 1) : nullptr;
  if (!face) {
    eng::Log::Warning("UICustomization: SaveDataToPrefs: '" + transform.Path() +
                      "' is not a control's replica (no RectTransform with an image on child 1)");
    return;
  }
  if (arrIndex < 0 || static_cast<size_t>(arrIndex) >= uiButtons.size()) {
    eng::Log::Warning("UICustomization: SaveDataToPrefs: control " + std::to_string(arrIndex) +
                      " for '" + transform.Path() + "' is not one of the " +
                      std::to_string(uiButtons.size()) + " controls");
    return;
  }
  const glm::vec3 scale = transform.transform().localScale;
  // A control's six values land together: half a layout would put the control somewhere new
  // at the old size.
  eng::PrefBatch control;
  eng::PlayerPrefs::SetFloat(Key(arrIndex, "positionX"), rect->anchoredPosition.x);
  eng::PlayerPrefs::SetFloat(Key(arrIndex, "positionY"), rect->anchoredPosition.y);
  eng::PlayerPrefs::SetFloat(Key(arrIndex, "scaleX"), scale.x);
  eng::PlayerPrefs::SetFloat(Key(arrIndex, "scaleY"), scale.y);
  eng::PlayerPrefs::SetFloat(Key(arrIndex, "scaleZ"), scale.z);
  // Taken from the image and not from color, which holds the alpha of the control handled last.
  eng::PlayerPrefs::SetFloat(Key(arrIndex, "Transparency"), face->color.a);
}

// Puts the stored layout on each control and its replica alike. A missing key falls back to the
// default place, scale 1 or full opacity, so a partly stored layout still loads.
void UICustomization::LoadDataFromPrefs() {
  for (size_t n = 0; n < uiButtons.size(); ++n) {
    const int i = static_cast<int>(n);
    UIButtons& b = uiButtons[n];
    const glm::vec2 position{eng::PlayerPrefs::GetFloat(Key(i, "positionX"), b.vectorPosition.x),
                             eng::PlayerPrefs::GetFloat(Key(i, "positionY"), b.vectorPosition.y)};
    const glm::vec3 scale{eng::PlayerPrefs::GetFloat(Key(i, "scaleX"), 1.0f),
                          eng::PlayerPrefs::GetFloat(Key(i, "scaleY"), 1.0f),
                          eng::PlayerPrefs::GetFloat(Key(i, "scaleZ"), 1.0f)};
    for (eng::RectTransform* rect : {b.dragableButton.Get(), b.controllButton.Get()}) {
      if (!rect) continue;
      rect->anchoredPosition = position;
      // The scale goes in before KeepOnScreen, which measures the rect at its final size.
      rect->transform().localScale = scale;
      // A layout saved on a larger screen (or by an older build) may lie off this one.
      DragWindow::KeepOnScreen(*rect);
    }
    // The shared tint serves each control in turn, so after the loop its alpha is that of the last
    // entry.
    color.a = eng::PlayerPrefs::GetFloat(Key(i, "Transparency"), 1.0f);
    if (eng::RectTransform* control = b.controllButton.Get()) ShowTransparency(*control, color.a);
    if (eng::RectTransform* replica = b.dragableButton.Get()) Tint(*replica);
  }
}

void UICustomization::SaveData() {
  // The whole layout lands at once, with the mark that it was changed.
  eng::PrefBatch layout;
  eng::PlayerPrefs::SetInt("IsPositionChanged", 1);
  BackClick();
  for (size_t n = 0; n < uiButtons.size(); ++n) {
    eng::RectTransform* replica = uiButtons[n].dragableButton.Get();
    // An entry without a replica has nothing to copy, and its stored keys stay as they were.
    if (!replica) continue;
    // Done before the copy, so the replica, the play control and the stored values all get the
    // same corrected place.
    DragWindow::KeepOnScreen(*replica);
    if (eng::RectTransform* control = uiButtons[n].controllButton.Get()) {
      control->anchoredPosition = replica->anchoredPosition;
      control->transform().localScale = replica->transform().localScale;
      if (const eng::Image* face = ImageOfChild(*replica, 1))
        ShowTransparency(*control, face->color.a);
    }
    // Runs even if the play control is gone, since the values come from the replica.
    SaveDataToPrefs(replica->gameObject(), static_cast<int>(n));
  }
  eng::SetActive(drageableUICanvas, false);
  eng::SetActive(playerControllCanvas, true);
}

// Returns each control and replica to the default place, scale 1 and full opacity, and stores
// that. The editor stays open, and the IsPositionChanged mark is left as it was.
void UICustomization::ResetData() {
  eng::PrefBatch layout;
  BackClick();
  // Has to come before the loop, where both ShowTransparency and Tint take their alpha from it.
  color.a = 1.0f;
  for (size_t n = 0; n < uiButtons.size(); ++n) {
    UIButtons& b = uiButtons[n];
    // Read at the moment of the reset, so a default that ControlsPortrait has changed since the
    // start is the one used.
    const glm::vec2 home{b.vectorPosition.x, b.vectorPosition.y};
    for (eng::RectTransform* rect : {b.dragableButton.Get(), b.controllButton.Get()}) {
      if (!rect) continue;
      rect->anchoredPosition = home;
      rect->transform().localScale = glm::vec3(1.0f);
    }
    if (eng::RectTransform* control = b.controllButton.Get()) ShowTransparency(*control, color.a);
    if (eng::RectTransform* replica = b.dragableButton.Get()) {
      Tint(*replica);
      SaveDataToPrefs(replica->gameObject(), static_cast<int>(n));
    }
  }
}

// Closes the editor without storing anything: replicas take the place and size of their play
// controls again, which undoes unsaved drags and resizing.
void UICustomization::Exit() {
  color.a = 1.0f;
  BackClick();
  for (UIButtons& b : uiButtons) {
    eng::RectTransform* replica = b.dragableButton.Get();
    eng::RectTransform* control = b.controllButton.Get();
    // Needs both sides; a replica without a control stays where it is.
    if (replica && control) replica->anchoredPosition = control->anchoredPosition;
    // The play controls keep the size they were saved at (shrinking them to 1 here lost the
    // saved layout until the next scene load); the replica goes back to match its control.
    if (replica) {
      replica->transform().localScale = control ? control->transform().localScale : glm::vec3(1);
      Tint(*replica);
    }
  }
  if (eng::Slider* s = transparency.Get()) s->SetValue(1.0f);
  if (eng::Slider* s = buttonSize.Get()) s->SetValue(1.0f);
  eng::SetActive(drageableUICanvas, false);
  eng::SetActive(playerControllCanvas, true);
}

// Lets these methods be called by name. Such a call can carry any argument, which is why
// ButtonSize, ButtonTranparency and SaveDataToPrefs check theirs. The table is static, built on
// the first call and shared by all instances.
const eng::OpTable& UICustomization::Ops() const {
  static const eng::OpTable table{
      eng::Op<&UICustomization::CustomizeControll>("CustomizeControll"),
      eng::Op<&UICustomization::ButtonSize>("ButtonSize"),
      eng::Op<&UICustomization::ButtonTranparency>("ButtonTranparency"),
      eng::Op<&UICustomization::SaveData>("SaveData"),
      eng::Op<&UICustomization::ResetData>("ResetData"),
      eng::Op<&UICustomization::Exit>("Exit"),
      eng::Op<&UICustomization::SaveDataToPrefs>("SaveDataToPrefs"),
      eng::Op<&UICustomization::LoadDataFromPrefs>("LoadDataFromPrefs"),
  };
  return table;
}
