#include "scenes/mainmenu/LayoutEditor.h"

#include <cctype>
#include <string>
#include <vector>
#include "controls/DragWindow.h"
#include "controls/UICustomization.h"

#include "platform/Ref.h"
#include "platform/ui/Canvas.h"
#include "scenes/ui/UiKit.h"

namespace {

using eng::GameObject;
using eng::Ref;

constexpr int kEditorSortingOrder = 20;  // above the play canvas and the pause menus
constexpr float kMinSize = 0.5f;
constexpr float kMaxSize = 2.0f;
constexpr float kMinAlpha = 0.1f;  // a fully transparent replica could not be found again
constexpr int kLockY = -500;       // replicas stay on screen: 40 units above the bottom edge

// What the player sees on the control (its caption), else a plain name for it.
std::string Caption(const eng::RectTransform& control) {
  std::vector<eng::Text*> texts;
  control.gameObject().GetComponentsInChildren(texts, true);
  for (const eng::Text* text : texts)
    if (text->font != eng::TextFont::Icons && !text->source().empty()) return text->source();
  const std::string& name = control.gameObject().name();
  if (name == "Joystick") return "MOVE";
  if (name == "LookZone") return "LOOK";
  std::string caption;  // "JumpAttackButton" -> "JUMP ATTACK"
  for (size_t i = 0; i < name.size(); ++i) {
    if (name.compare(i, std::string::npos, "Button") == 0) break;
    if (i > 0 && std::isupper(static_cast<unsigned char>(name[i]))) caption += ' ';
    caption += static_cast<char>(std::toupper(static_cast<unsigned char>(name[i])));
  }
  return caption;
}

GameObject& Replica(GameObject& canvas, const eng::RectTransform& control, int index,
                    glm::vec4 tint) {
  auto& replica = GameObject::Create(control.gameObject().name(), &canvas);
  auto& rt = replica.AddComponent<eng::RectTransform>();
  rt.anchorMin = control.anchorMin;
  rt.anchorMax = control.anchorMax;
  rt.pivot = control.pivot;
  rt.anchoredPosition = control.anchoredPosition;
  rt.sizeDelta = control.sizeDelta;
  replica.transform().localScale = control.transform().localScale;

  auto& highlight = ui_kit::Fill(replica, "Highlight", {1.0f, 0.85f, 0.3f, 0.35f});
  highlight.raycastTarget = false;
  highlight.gameObject().SetActive(false);
  auto& face = ui_kit::Fill(replica, "Handle", tint);
  auto& drag = face.gameObject().AddComponent<DragWindow>();
  drag.index = index;
  drag.isLockAcnhorPosition = true;
  drag.LockIndexValue = kLockY;
  // An area control (the look zone, anchored across half the screen) is an outline beneath
  // the other copies, so they stay visible and can be pressed on top of it.
  const bool area = control.anchorMin != control.anchorMax;
  if (area) {
    face.sprite = ui_kit::kFrameSprite;
    drag.keepBehind = true;
  } else {
    face.sprite = ui_kit::kRoundSprite;
  }
  ui_kit::Label(replica, "Label", Caption(control), {0, 0},
                area ? glm::vec2(400, 80) : rt.sizeDelta, area ? 40 : 28)
      .raycastTarget = false;
  return replica;
}

}  // namespace

UICustomization& BuildLayoutEditor(GameObject* playCanvas,
                                   const std::vector<eng::RectTransform*>& controls) {
  auto& canvas = ui_kit::Canvas("CustomizeCanvas", kEditorSortingOrder);
  ui_kit::Fill(canvas, "Dim", {0.05f, 0.06f, 0.09f, 0.55f}).raycastTarget = false;
  auto& replicas = GameObject::Create("Replicas", &canvas);
  replicas.AddComponent<eng::RectTransform>().Stretch();

  auto& editor = canvas.AddComponent<UICustomization>();
  // A slate face under the white captions: a pale one read at about 1.2:1.
  editor.color = {0.20f, 0.30f, 0.46f, 1.0f};
  editor.drageableUICanvas = &canvas;
  editor.playerControllCanvas = playCanvas;
  for (size_t i = 0; i < controls.size(); ++i) {
    auto& replica = Replica(replicas, *controls[i], static_cast<int>(i), editor.color);
    UIButtons entry;
    entry.controllButton = controls[i];
    entry.dragableButton = replica.GetComponent<eng::RectTransform>();
    entry.vectorPosition = {controls[i]->anchoredPosition.x, controls[i]->anchoredPosition.y, 0};
    editor.uiButtons.push_back(entry);
  }

  // Two rows of label and slider on the left, three separate buttons on the right; every
  // label's box ends where its slider begins, on the slider's own centre line.
  auto& bar = ui_kit::Box(canvas, "Toolbar", {0, 440}, {1640, 160}, ui_kit::kWindow).gameObject();
  Ref<UICustomization> e(&editor);
  constexpr float kLabelX = -690, kSliderX = -350, kRowA = 32, kRowB = -38;
  ui_kit::Label(bar, "SizeLabel", "Size", {kLabelX, kRowA}, {200, 56}, 34,
                eng::TextAlign::MiddleLeft);
  auto& size = ui_kit::MakeSlider(bar, "SizeSlider", {kSliderX, kRowA}, 320, kMinSize, kMaxSize, 1);
  ui_kit::Label(bar, "AlphaLabel", "Opacity", {kLabelX, kRowB}, {200, 56}, 34,
                eng::TextAlign::MiddleLeft);
  auto& alpha =
      ui_kit::MakeSlider(bar, "TransparencySlider", {kSliderX, kRowB}, 320, kMinAlpha, 1, 1);
  size.onValueChanged.AddListener([e](float v) {
    if (UICustomization* u = e.Get()) u->ButtonSize(v);
  });
  alpha.onValueChanged.AddListener([e](float v) {
    if (UICustomization* u = e.Get()) u->ButtonTranparency(v);
  });
  editor.buttonSize = &size;
  editor.transparency = &alpha;
  using Op = void (UICustomization::*)();
  auto button = [&](const char* name, const char* caption, float x, Op op, glm::vec4 color) {
    return &ui_kit::MakeButton(
        bar, name, caption, {x, 0},
        [e, op] {
          if (UICustomization* u = e.Get()) (u->*op)();
        },
        ui_kit::kSmallButton, color);
  };
  button("SaveButton", "SAVE", 20, &UICustomization::SaveData, ui_kit::kButton);
  button("ResetButton", "RESET", 320, &UICustomization::ResetData, ui_kit::kQuiet);
  button("ExitButton", "EXIT", 620, &UICustomization::Exit, ui_kit::kQuiet)->cancel = true;

  if (playCanvas) {
    auto& open = ui_kit::MakeButton(
        *playCanvas, "CustomizeButton", "LAYOUT", {0, 0},
        [e] {
          if (UICustomization* u = e.Get()) u->CustomizeControll();
        },
        {280, 84}, ui_kit::kQuiet);
    ui_kit::AddIcon(open, ui_kit::kIconLayout);
    auto* rt = open.gameObject().GetComponent<eng::RectTransform>();
    rt->anchorMin = rt->anchorMax = {0.5f, 1.0f};
    rt->pivot = {0.5f, 1.0f};
    rt->anchoredPosition = {0, -20};
  }
  canvas.SetActive(false);
  return editor;
}
