/*
 * Builds the shared interface pieces as game objects with their components already set up. Box and
 * Label position themselves through Place, and the larger pieces are put together from them: Title
 * and Icon are labels with another font, a button is a box with a caption, a modal is a dim with a
 * window. Most builders return the new component, so the caller can adjust it afterwards. AddIcon
 * works on a finished button and depends on the child name "Label" that MakeButton uses.
 */
#include "scenes/ui/UiKit.h"

#include <algorithm>
#include <utility>

#include "platform/ui/Canvas.h"
#include "platform/ui/IconCaption.h"

namespace ui_kit {

eng::GameObject& Canvas(std::string_view name, int sortingOrder, eng::GameObject* parent) {
  auto& o = eng::GameObject::Create(name, parent);
  o.AddComponent<eng::RectTransform>().Stretch();
  auto& canvas = o.AddComponent<eng::Canvas>();
  canvas.sortingOrder = sortingOrder;
  // The whole 1920x1080 layout stays on screen at every aspect, above a banner when one shows.
  canvas.screenMatchMode = eng::ScreenMatchMode::Expand;
  return o;
}

// Works on new and existing objects, since a RectTransform already there is reused. With both
// anchors on the same point, sizeDelta is the real size and not a margin on a stretched rectangle;
// AddIcon relies on this when it reads a button's size back.
eng::RectTransform& Place(eng::GameObject& object, glm::vec2 position, glm::vec2 size) {
  auto* rt = object.GetComponent<eng::RectTransform>();
  if (!rt) rt = &object.AddComponent<eng::RectTransform>();
  rt->anchorMin = rt->anchorMax = rt->pivot = glm::vec2(0.5f);
  rt->anchoredPosition = position;
  rt->sizeDelta = size;
  return *rt;
}

// Leaves raycastTarget at its default, which a modal's dim needs to stop touches; Bar switches it
// off for its own fill.
eng::Image& Fill(eng::GameObject& parent, std::string_view name, glm::vec4 color) {
  auto& o = eng::GameObject::Create(name, &parent);
  o.AddComponent<eng::RectTransform>().Stretch();
  auto& image = o.AddComponent<eng::Image>();
  image.color = color;
  return image;
}

// Gives the image the rounded sprite; a caller that wants square corners clears it afterwards, as
// Bar does.
eng::Image& Box(eng::GameObject& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                glm::vec4 color) {
  auto& o = eng::GameObject::Create(name, &parent);
  Place(o, position, size);
  auto& image = o.AddComponent<eng::Image>();
  image.color = color;
  image.sprite = kRoundSprite;
  return image;
}

eng::Text& Label(eng::GameObject& parent, std::string_view name, std::string_view text,
                 glm::vec2 position, glm::vec2 size, int fontSize, eng::TextAlign align,
                 glm::vec4 color) {
  auto& o = eng::GameObject::Create(name, &parent);
  Place(o, position, size);
  auto& t = o.AddComponent<eng::Text>();
  t.SetText(text);
  t.fontSize = fontSize;
  t.alignment = align;
  t.color = color;
  return t;
}

eng::Text& Title(eng::GameObject& parent, std::string_view name, std::string_view text,
                 glm::vec2 position, glm::vec2 size, int fontSize) {
  auto& t = Label(parent, name, text, position, size, fontSize, eng::TextAlign::MiddleCenter,
                  kTitleColor);
  t.font = eng::TextFont::Title;
  return t;
}

// The box is 1.3 times the glyph size, which leaves a margin around it. The font size drops the
// fraction: a size of 46.2 gives a box of about 60 and a font size of 46.
eng::Text& Icon(eng::GameObject& parent, std::string_view name, std::string_view glyph,
                glm::vec2 position, float size, glm::vec4 color) {
  auto& t = Label(parent, name, glyph, position, {size * 1.3f, size * 1.3f}, static_cast<int>(size),
                  eng::TextAlign::MiddleCenter, color);
  t.font = eng::TextFont::Icons;
  return t;
}

// The button's object must have a RectTransform sized by Place, as it is read without a check.
// Each call adds another "Icon" child, so call it once per button.
void AddIcon(eng::Button& button, std::string_view glyph) {
  eng::GameObject& face = button.gameObject();
  const glm::vec2 size = face.GetComponent<eng::RectTransform>()->sizeDelta;
  // The same 0.42 of the height that MakeButton uses for its caption, so icon and text match: a
  // height of 110 gives 46.2.
  const float iconSize = size.y * 0.42f;
  eng::GameObject* label = face.FindChild("Label");
  if (!label) {
    Icon(face, "Icon", glyph, {0, 0}, iconSize);
    return;
  }
  // Icon and caption side by side, centred together, in whatever language the caption shows.
  auto& pair = face.AddComponent<eng::IconCaption>();
  // Apply lays the pair out from these fields, so all of them are set before it is called.
  pair.icon = Icon(face, "Icon", glyph, {0, 0}, iconSize).rectTransform();
  pair.caption = label->GetComponent<eng::Text>();
  pair.buttonSize = size;
  pair.iconSize = iconSize;
  pair.Apply();
}

namespace {
// An upper limit: a button narrower than 80 units uses a tenth of its width instead.
constexpr float kCaptionInset = 8.0f;  // canvas units each side
}  // namespace

eng::Button& MakeButton(eng::GameObject& parent, std::string_view name, std::string_view caption,
                        glm::vec2 position, std::function<void()> onClick, glm::vec2 size,
                        glm::vec4 color) {
  auto& face = Box(parent, name, position, size, color);
  auto& button = face.gameObject().AddComponent<eng::Button>();
  button.onClick.AddListener(std::move(onClick));
  // The caption keeps clear of the rounded edges: a longer language's word is drawn smaller
  // before it touches them.
  const glm::vec2 captionBox{size.x - std::min(kCaptionInset, size.x * 0.1f) * 2.0f, size.y};
  // At the default 420 by 110 the caption box is 420 - 16 = 404 wide and the font size 46; a
  // 60-wide button gets 60 - 12 = 48. An empty caption makes no "Label" child, which is how
  // AddIcon knows to centre the icon alone.
  if (!caption.empty())
    Label(face.gameObject(), "Label", caption, {0, 0}, captionBox,
          static_cast<int>(size.y * 0.42f));
  return button;
}

// The Slider sits on the track itself, and the fill and handle take no raycasts, so a touch on
// either still reaches the track.
eng::Slider& MakeSlider(eng::GameObject& parent, std::string_view name, glm::vec2 position,
                        float width, float minValue, float maxValue, float value) {
  auto& track = Box(parent, name, position, {width, 28.0f}, kTrack);
  auto& area = eng::GameObject::Create("FillArea", &track.gameObject());
  area.AddComponent<eng::RectTransform>().Stretch();
  auto& fill = eng::GameObject::Create("Fill", &area);
  auto& fillRect = fill.AddComponent<eng::RectTransform>();
  // Both anchors at x 0 and a zero sizeDelta give a full-height strip of no width; the slider gets
  // it as fillRect to size it by value.
  fillRect.anchorMin = {0, 0};
  fillRect.anchorMax = {0, 1};
  fillRect.sizeDelta = {0, 0};
  fill.AddComponent<eng::Image>().color = kButton;
  fill.GetComponent<eng::Image>()->sprite = kRoundSprite;
  fill.GetComponent<eng::Image>()->raycastTarget = false;
  auto& handle = eng::GameObject::Create("Handle", &area);
  auto& handleRect = handle.AddComponent<eng::RectTransform>();
  handleRect.anchorMin = {0, 0};
  handleRect.anchorMax = {0, 1};
  handleRect.sizeDelta = {56.0f, 28.0f};  // with the track's 28 of height: a 56-unit disc
  auto& knob = handle.AddComponent<eng::Image>();
  knob.color = kTextColor;
  knob.sprite = kCircleSprite;
  knob.raycastTarget = false;
  auto& slider = track.gameObject().AddComponent<eng::Slider>();
  slider.minValue = minValue;
  slider.maxValue = maxValue;
  slider.fillRect = &fillRect;
  slider.handleRect = &handleRect;
  // Set after the range and the rectangles, so the value is placed against the right limits, and
  // without raising a change event during building.
  slider.SetValueWithoutNotify(value);
  return slider;
}

// Starts empty. The caller keeps the returned fill and moves it with SetFillAmount, from 0 for
// empty to 1 for full. Neither part takes touches, so a bar does not block controls beneath it.
eng::Image& Bar(eng::GameObject& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                glm::vec4 color) {
  auto& back = Box(parent, name, position, size, kTrack);
  back.raycastTarget = false;
  back.sprite.clear();  // square, like the fill that grows inside it
  auto& fill = Fill(back.gameObject(), "Fill", color);
  fill.raycastTarget = false;
  fill.type = eng::ImageType::Filled;
  fill.fillMethod = eng::FillMethod::Horizontal;
  fill.SetFillAmount(0);
  return fill;
}

Modal MakeModal(eng::GameObject& parent, std::string_view name, glm::vec2 windowSize,
                std::string_view title) {
  auto& panel = eng::GameObject::Create(name, &parent);
  panel.AddComponent<eng::RectTransform>().Stretch();
  Fill(panel, "Dim", kDim);
  auto& window = Box(panel, "Window", {0, 0}, windowSize, kWindow).gameObject();
  // The title hangs from the window's top edge: in a window 600 high its centre is at 300 - 70 =
  // 230, so its 90-unit box spans 185 to 275. The width leaves 40 units on each side.
  Title(window, "Title", title, {0, windowSize.y * 0.5f - 70.0f}, {windowSize.x - 80.0f, 90.0f},
        72);
  // Hidden through the panel, so the dim and the window appear and vanish together when the caller
  // switches the panel.
  panel.SetActive(false);
  return {panel, window};
}

}  // namespace ui_kit
