#include "platform/render/gl/UiBatcher.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "platform/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/UiFill.h"
#include "platform/render/UiSprites.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"

namespace eng {
namespace {

// Splits rich text into code points with their colour: <color> tints, the other tags are
// dropped (one font, one size per text).
void ParseRich(const std::string& s, glm::vec4 base,
               std::vector<std::pair<char32_t, glm::vec4>>& out) {
  out.clear();
  glm::vec4 stack[8];
  int depth = 0;
  glm::vec4 current = base;
  size_t i = 0;
  while (i < s.size()) {
    if (const auto tag = RichText::TagAt(s, i)) {
      i += tag->length;
      if (tag->name != "color") continue;
      if (tag->closing) {
        current = depth > 0 ? stack[--depth] : base;
      } else {
        glm::vec4 c;
        RichText::ParseColor(tag->value, c);
        if (depth < 8) stack[depth++] = current;
        current = {c.r, c.g, c.b, c.a * base.a};
      }
      continue;
    }
    out.emplace_back(RichText::NextCodePoint(s, i), current);
  }
}

}  // namespace

void UiBatcher::Build(const std::vector<GameObject*>& pressed, const Camera* camera) {
  pressed_ = &pressed;
  scratch_.clear();
  items_.clear();
  screen_.clear();
  world_.clear();
  quads_ = 0;
  order_ = 0;
  atlas_.BeginFrame();
  const auto& canvases = Canvas::Enabled();
  for (size_t rank = 0; rank < canvases.size(); ++rank) {
    Canvas* c = canvases[rank].Get();
    if (!c || !c->isActiveAndEnabled() || !c->isRootCanvas()) continue;
    Mapping m;
    m.canvas = c;
    m.world = c->renderMode == CanvasRenderMode::WorldSpace;
    if (m.world) {
      if (!camera) continue;
      const float d = glm::length(c->transform().position() - camera->transform().position());
      if (d > camera->CullDistance(c->gameObject().layer())) continue;
      // A world canvas point c sits at (c - pivot * size) in the canvas object's local space.
      const RectTransform* rt = c->gameObject().GetComponent<RectTransform>();
      const glm::vec2 pivot = rt ? rt->pivot : glm::vec2(0.5f);
      const glm::vec2 offset = -pivot * c->CanvasSize();
      m.canvasToWorld = c->transform().localToWorld() *
                        glm::mat4(1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, offset.x, offset.y, 0, 1);
      m.pixelsPerUnit = 1.0f;
    } else {
      m.pixelsPerUnit = c->scaleFactor();
    }
    Walk(c->gameObject(), ScreenPlacement(), c->sortingOrder, rank, m);
  }
  // Sub-canvases with their own sortingOrder can interleave; a stable sort keeps the rest in
  // walk order.
  std::stable_sort(items_.begin(), items_.end(),
                   [](const Item& a, const Item& b) { return a.key < b.key; });
  screenEnds_.clear();
  for (const Item& it : items_) {
    auto& out = it.world ? world_ : screen_;
    out.insert(out.end(), scratch_.begin() + static_cast<std::ptrdiff_t>(it.first),
               scratch_.begin() + static_cast<std::ptrdiff_t>(it.first + it.count));
    if (!it.world) screenEnds_.push_back(screen_.size());
  }
  runOrder_.hoist = hoistPlain;
  atlasPixels_ = runOrder_.Order(screen_, screenEnds_, atlas_.whiteUv(), screenRuns_);
}

glm::vec3 UiBatcher::Map(const Mapping& m, glm::vec2 p) const {
  if (m.world) return glm::vec3(m.canvasToWorld * glm::vec4(p, 0.0f, 1.0f));
  return glm::vec3(m.canvas->CanvasToScreen(p), 0.0f);
}

void UiBatcher::Quad(const Mapping& m, const Rect& r, glm::vec2 uv0, glm::vec2 uv1, glm::vec4 c) {
  // uv0 pairs with the rect's top-left (max y), uv1 with its bottom-right.
  const UiVertex a{Map(m, {r.min.x, r.max.y}), uv0, c};
  const UiVertex b{Map(m, {r.max.x, r.max.y}), {uv1.x, uv0.y}, c};
  const UiVertex d{Map(m, {r.min.x, r.min.y}), {uv0.x, uv1.y}, c};
  const UiVertex e{Map(m, {r.max.x, r.min.y}), uv1, c};
  scratch_.insert(scratch_.end(), {a, b, e, a, e, d});
  ++quads_;
}

void UiBatcher::Walk(GameObject& o, const UiPlacement& parent, int sorting, size_t rank,
                     const Mapping& map) {
  if (!o.activeInHierarchy() || o.destroyPending()) return;
  const UiPlacement p = PlaceIn(parent, o);
  if (const Canvas* sub = o.GetComponent<Canvas>(); sub && parent.root) {
    if (!sub->enabled()) return;
    if (sub->overrideSorting) sorting = sub->sortingOrder;
  }
  ++order_;
  const float outerAlpha = groupAlpha_;
  if (const CanvasGroup* group = o.GetComponent<CanvasGroup>())
    groupAlpha_ *= std::clamp(group->alpha, 0.0f, 1.0f);
  if (const Graphic* g = o.GetComponent<Graphic>();
      g && g->isActiveAndEnabled() && g->rectTransform() && g->color.a * groupAlpha_ > 0.0f) {
    glm::vec4 color = g->color;
    color.a *= groupAlpha_;
    if (const Button* b = o.GetComponent<Button>();
        b && b->isActiveAndEnabled() && !b->interactable)
      color = glm::vec4(glm::vec3(color) * disabledDarken, color.a * 0.6f);
    if (const Button* b = o.GetComponent<Button>(); b && b->isActiveAndEnabled()) {
      for (GameObject* held : *pressed_)
        if (held == &o) {
          color = glm::vec4(glm::vec3(color) * pressedDarken, color.a);
          break;
        }
    }
    const size_t first = scratch_.size();
    const Rect r = CanvasRectOf(p);
    if (const auto* image = dynamic_cast<const Image*>(g))
      DrawImage(*image, r, map, color);
    else if (const auto* text = dynamic_cast<const Text*>(g))
      DrawText(*text, r, p.scale.y, map, color);
    if (scratch_.size() > first)
      items_.push_back({{sorting, rank, order_}, map.world, first, scratch_.size() - first});
  }
  for (Transform* child : o.transform().children())
    Walk(child->gameObject(), p, sorting, rank, map);
  groupAlpha_ = outerAlpha;
}

void UiBatcher::DrawImage(const Image& image, const Rect& r, const Mapping& m, glm::vec4 c) {
  const glm::vec2 white = atlas_.whiteUv();
  if (image.type != ImageType::Filled) {
    if (!image.sprite.empty()) {
      // The UI kit's shapes (anti-aliased nine-slice cells in the atlas) first, then the
      // built-in triangle sprites.
      if (const GlyphAtlas::Sprite* sprite = atlas_.FindSprite(image.sprite)) {
        DrawSprite(*sprite, r, m, c);
        return;
      }
      sprite_.clear();
      if (UiSprites::Build(image.sprite, r, c, sprite_)) {
        for (const UiSprites::Vertex& v : sprite_)
          scratch_.push_back({Map(m, v.position), white, v.color});
        ++quads_;
        return;
      }
    }
    Quad(m, r, white, white, c);
    return;
  }
  if (image.fillMethod == FillMethod::Radial360) {
    UiFill::Radial(r, image.fillOrigin, image.fillAmount(), fan_);
    if (image.sprite == "circle" || image.sprite == "ring" || image.sprite == "disc" ||
        image.sprite == "hoop")
      UiSprites::RoundFan(r, fan_);
    for (size_t i = 2; i < fan_.size(); ++i) {
      scratch_.push_back({Map(m, fan_[0]), white, c});
      scratch_.push_back({Map(m, fan_[i - 1]), white, c});
      scratch_.push_back({Map(m, fan_[i]), white, c});
    }
    if (fan_.size() > 2) ++quads_;
    return;
  }
  const Rect f = UiFill::Linear(r, image.fillMethod, image.fillOrigin, image.fillAmount());
  if (f.width() > 0.0f && f.height() > 0.0f) Quad(m, f, white, white, c);
  // A patterned bar: darker diagonal stripes over its fill, told apart from a plain bar without
  // its colour.
  if (image.sprite == "stripes" && f.width() > 0.0f && f.height() > 0.0f) {
    sprite_.clear();
    UiSprites::Stripes(r, f, glm::vec4(glm::vec3(c) * 0.45f, c.a), sprite_);
    for (const UiSprites::Vertex& v : sprite_)
      scratch_.push_back({Map(m, v.position), white, v.color});
  }
}

void UiBatcher::DrawSprite(const GlyphAtlas::Sprite& s, const Rect& r, const Mapping& m,
                           glm::vec4 c) {
  if (s.border <= 0) {
    Quad(m, r, s.uvMin, s.uvMax, c);
    return;
  }
  // Nine slices: corners keep their shape (border canvas units, less on a small rect), edges
  // stretch one way, the middle both ways. A filled panel's middle is wholly covered, a texel
  // beyond it too for filtering (its corners' curve ends inside the border), so it is drawn in
  // plain colour: it needs no lookup and can join a plain run (UiRunOrder) without a triangle
  // more. A ring is one quad: leaving its empty middle out would save its workers less than the
  // extra triangles cost a software rasteriser's main thread.
  const float b = std::min({static_cast<float>(s.border), r.width() * 0.5f, r.height() * 0.5f});
  const float xs[4] = {r.min.x, r.min.x + b, r.max.x - b, r.max.x};
  const float ys[4] = {r.max.y, r.max.y - b, r.min.y + b, r.min.y};  // top to bottom
  const glm::vec2 uvSpan = s.uvMax - s.uvMin;
  const float k = static_cast<float>(s.border) / static_cast<float>(s.cell);
  const float us[4] = {s.uvMin.x, s.uvMin.x + uvSpan.x * k, s.uvMax.x - uvSpan.x * k, s.uvMax.x};
  const float vs[4] = {s.uvMin.y, s.uvMin.y + uvSpan.y * k, s.uvMax.y - uvSpan.y * k, s.uvMax.y};
  for (int row = 0; row < 3; ++row)
    for (int col = 0; col < 3; ++col) {
      if (s.hollow && row == 1 && col == 1) continue;
      const Rect q{{xs[col], ys[row + 1]}, {xs[col + 1], ys[row]}};
      if (q.width() <= 0 || q.height() <= 0) continue;
      const bool middle = row == 1 && col == 1;
      Quad(m, q, middle ? atlas_.whiteUv() : glm::vec2(us[col], vs[row]),
           middle ? atlas_.whiteUv() : glm::vec2(us[col + 1], vs[row + 1]), c);
    }
}

void UiBatcher::DrawText(const Text& text, const Rect& r, float scale, const Mapping& m,
                         glm::vec4 color) {
  if (text.text().empty() || text.DrawnFontSize() <= 0) return;
  ParseRich(text.text(), color, runs_);
  const int face = static_cast<int>(text.font);
  // Glyphs are rasterised at the size they cover on the screen, so text stays sharp at any
  // canvas scale; world canvases get a fixed, readable raster size.
  float units = static_cast<float>(text.DrawnFontSize()) * scale;  // canvas units
  int size = 0;
  float k = 0.0f, maxWidth = 0.0f, lineSkip = 0.0f, widest = 0.0f;
  bool missing = false;
  // Lines as [begin, end) ranges into runs_, wrapped at spaces to the rect's width.
  std::vector<TextLine>& lines = lines_;
  auto layOut = [&] {
    const int wanted = m.world ? 48 : static_cast<int>(std::lround(units * m.pixelsPerUnit));
    size = GlyphAtlas::Quantise(wanted);
    k = units / static_cast<float>(size);  // canvas units per raster pixel
    maxWidth = r.width() / k;
    lineSkip = static_cast<float>(atlas_.LineSkip(size, face));
    lines.clear();
    widest = 0.0f;
    missing = false;
    size_t begin = 0;
    while (begin <= runs_.size()) {
      float width = 0.0f, widthAtBreak = 0.0f;
      size_t end = begin, lastBreak = std::string::npos;
      char32_t prev = 0;
      for (; end < runs_.size() && runs_[end].first != U'\n'; ++end) {
        const char32_t cp = runs_[end].first;
        const GlyphAtlas::Glyph& g = atlas_.Get(size, cp, face);
        missing |= g.missing;
        const float adv =
            static_cast<float>(g.advance + (prev ? atlas_.Kerning(size, prev, cp, face) : 0));
        if (cp == U' ') {
          lastBreak = end;
          widthAtBreak = width;
        }
        if (width + adv > maxWidth && lastBreak != std::string::npos && cp != U' ') {
          end = lastBreak;
          width = widthAtBreak;
          break;
        }
        width += adv;
        prev = cp;
      }
      lines.push_back({begin, end, width});
      widest = std::max(widest, width);
      if (end >= runs_.size()) break;
      begin = end + 1;  // skip the newline or the space the line broke at
    }
  };
  // The lines' height: line skips between them, the size itself for the last one (a display
  // font's line skip is well above its capitals).
  auto height = [&] {
    return (lineSkip * static_cast<float>(lines.size() - 1) + static_cast<float>(size)) * k;
  };
  // A text longer than its box (a longer language, a larger text size) is drawn smaller until
  // it fits, down to half its size; what still does not fit is reported as it is.
  layOut();
  const float smallest = units * kSmallestFit;
  for (int tries = 0; tries < 6 && !m.world; ++tries) {
    const float fit = std::min(widest * k > r.width() + 0.5f ? r.width() / (widest * k) : 1.0f,
                               height() > r.height() + 0.5f ? r.height() / height() : 1.0f);
    if (fit >= 1.0f || units <= smallest) break;
    units = std::max(smallest, units * std::min(fit, 0.97f));
    layOut();
  }
  text.SetLaidOut({widest * k, height()},
                  widest * k > r.width() + 0.5f || height() > r.height() + 0.5f, missing);

  const float total = lineSkip * static_cast<float>(lines.size());
  const float boxHeight = r.height() / k;
  const int a = static_cast<int>(text.alignment);
  const int column = a % 3, row = a / 3;  // 0 left/upper, 1 centre/middle, 2 right/lower
  float y = row == 0 ? 0.0f : row == 1 ? (boxHeight - total) * 0.5f : boxHeight - total;
  glm::vec2 inkMin(1e30f), inkMax(-1e30f);
  for (const TextLine& line : lines) {
    float x = column == 0   ? 0.0f
              : column == 1 ? (maxWidth - line.width) * 0.5f
                            : maxWidth - line.width;
    char32_t prev = 0;
    for (size_t i = line.begin; i < line.end; ++i) {
      const auto& [cp, c] = runs_[i];
      if (prev) x += static_cast<float>(atlas_.Kerning(size, prev, cp, face));
      const GlyphAtlas::Glyph& g = atlas_.Get(size, cp, face);
      if (g.size.x > 0) {
        const float gx = r.min.x + (x + static_cast<float>(g.offset.x)) * k;
        const float gy = r.max.y - (y + static_cast<float>(g.offset.y)) * k;
        const Rect q{{gx, gy - static_cast<float>(g.size.y) * k},
                     {gx + static_cast<float>(g.size.x) * k, gy}};
        Quad(m, q, g.uvMin, g.uvMax, c);
        inkMin = glm::min(inkMin, q.min);
        inkMax = glm::max(inkMax, q.max);
      }
      x += static_cast<float>(g.advance);
      prev = cp;
    }
    y += lineSkip;
  }
  if (!m.world && inkMin.x <= inkMax.x) {
    const glm::vec3 a = Map(m, inkMin), b = Map(m, inkMax);
    text.SetInk({std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)});
  }
}

}  // namespace eng
