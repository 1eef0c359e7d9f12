// Turns every enabled canvas into coloured, textured triangles: screen canvases in pixels in
// the order the event system treats as topmost-last, world canvases (health bars) in world
// units. Two vertex lists; the screen's is ordered and cut into runs of plain colour and of
// atlas coverage (UiRunOrder): a plain run (a shade over the screen) needs no texture lookup,
// the dearest part of a UI pixel. The world's few small bars are drawn in one call.
#pragma once

#include <cstdint>
#include <string>
#include <tuple>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "platform/render/UiSprites.h"
#include "platform/render/gl/GlyphAtlas.h"
#include "platform/render/gl/UiRunOrder.h"
#include "platform/ui/Layout.h"
#include "platform/ui/Rect.h"

namespace eng {

class Camera;
class Canvas;
class GameObject;
class GlyphAtlas;
class Image;
class Text;

class UiBatcher {
 public:
  explicit UiBatcher(GlyphAtlas& atlas) : atlas_(atlas) {}

  // Rebuilds both lists from the scene. `pressed` are the buttons a finger holds down now.
  // World canvases beyond the camera's cull distance for their layer are left out, like the
  // monster they float over; without a camera none are drawn.
  void Build(const std::vector<GameObject*>& pressed, const Camera* camera);

  const std::vector<UiVertex>& screenVertices() const { return screen_; }  // pixels, y down
  const std::vector<UiVertex>& worldVertices() const { return world_; }    // world units
  const std::vector<UiRun>& screenRuns() const { return screenRuns_; }
  int quads() const { return quads_; }
  // Screen pixels covered by the screen list's triangles drawn with the atlas program: the
  // UI's dearest fill (plain runs need no lookup).
  double atlasPixels() const { return atlasPixels_; }

  float pressedDarken = 0.7f;   // colour multiplier of a button's graphic while pressed
  float disabledDarken = 0.5f;  // colour multiplier of a button that is not interactable
  bool hoistPlain = true;       // UiRunOrder::hoist

 private:
  // Canvas units (y up) of the canvas being walked to the output space.
  struct Mapping {
    const Canvas* canvas = nullptr;
    bool world = false;
    glm::mat4 canvasToWorld{1.0f};
    float pixelsPerUnit = 1.0f;  // screen pixels per canvas unit (a guess for world canvases)
  };
  struct Item {
    std::tuple<int, size_t, size_t> key;  // sortingOrder, canvas rank, walk order
    bool world;
    size_t first, count;
  };

  void Walk(GameObject& o, const UiPlacement& parent, int sorting, size_t rank, const Mapping& map);
  glm::vec3 Map(const Mapping& m, glm::vec2 canvasPoint) const;
  void Quad(const Mapping& m, const Rect& r, glm::vec2 uvMin, glm::vec2 uvMax, glm::vec4 c);
  void DrawImage(const Image& image, const Rect& r, const Mapping& m, glm::vec4 color);
  void DrawSprite(const GlyphAtlas::Sprite& sprite, const Rect& r, const Mapping& m, glm::vec4 c);
  void DrawText(const Text& text, const Rect& r, float scale, const Mapping& m, glm::vec4 color);

  GlyphAtlas& atlas_;
  const std::vector<GameObject*>* pressed_ = nullptr;
  std::vector<UiVertex> scratch_;  // in walk order; sorted into the lists below
  std::vector<Item> items_;
  std::vector<UiVertex> screen_, world_;
  std::vector<UiRun> screenRuns_;
  std::vector<size_t> screenEnds_;  // where each screen graphic's vertices end
  UiRunOrder runOrder_;
  std::vector<glm::vec2> fan_;
  std::vector<UiSprites::Vertex> sprite_;
  std::vector<std::pair<char32_t, glm::vec4>> runs_;
  struct TextLine {
    size_t begin, end;
    float width;
  };
  std::vector<TextLine> lines_;  // a text's lines, kept so laying one out does not allocate
  static constexpr float kSmallestFit = 0.5f;  // of a text's size, when it is too long for its box
  size_t order_ = 0;
  float groupAlpha_ = 1.0f;  // product of the CanvasGroups above the element being walked
  int quads_ = 0;
  double atlasPixels_ = 0.0;
};

}  // namespace eng
