#include "platform/render/gl/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.h"
#include "platform/files/Files.h"

namespace eng {
namespace {

constexpr int kPad = 1;

uint64_t Key(int size, char32_t cp, int face) {
  return (static_cast<uint64_t>(face) << 48) | (static_cast<uint64_t>(size) << 32) |
         static_cast<uint64_t>(cp);
}

// Coverage of a rounded rectangle (radius r) in a w x h cell at pixel centre p: filled, or
// only a band of `stroke` pixels inside the edge. Half a pixel of ramp smooths the edge.
float RoundedCoverage(float px, float py, float w, float h, float r, float stroke) {
  const float qx = std::abs(px - w * 0.5f) - (w * 0.5f - r);
  const float qy = std::abs(py - h * 0.5f) - (h * 0.5f - r);
  const float outside = std::hypot(std::max(qx, 0.0f), std::max(qy, 0.0f));
  const float d = outside + std::min(std::max(qx, qy), 0.0f) - r;  // < 0 inside
  float c = std::clamp(0.5f - d, 0.0f, 1.0f);
  if (stroke > 0) c = std::min(c, std::clamp(0.5f + d + stroke, 0.0f, 1.0f));
  return c;
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const std::string& fontPath, std::string& error,
                                             const std::string& titleFontPath,
                                             const std::string& iconFontPath,
                                             const std::string& fallbackFontPath) {
  std::unique_ptr<GlyphAtlas> a(new GlyphAtlas());
  if (!a->faces_.Open({fontPath, titleFontPath, iconFontPath, fallbackFontPath}, error))
    return nullptr;
  a->pixels_.assign(static_cast<size_t>(kSize) * kSize, 0);
  a->RestoreTexture();
  a->Reset();
  return a;
}

void GlyphAtlas::ReleaseTexture() {
  if (texture_) glDeleteTextures(1, &texture_);
  texture_ = 0;
}

void GlyphAtlas::RestoreTexture() {
  if (texture_) return;
  glGenTextures(1, &texture_);
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, pixels_.data());
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

void GlyphAtlas::Upload(glm::ivec2 at, int w, int h, const uint8_t* coverage) {
  for (int y = 0; y < h; ++y)
    std::copy_n(coverage + static_cast<size_t>(y) * w, w,
                pixels_.begin() + static_cast<std::ptrdiff_t>((at.y + y) * kSize + at.x));
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RED, GL_UNSIGNED_BYTE, coverage);
}

GlyphAtlas::~GlyphAtlas() {
  ReleaseTexture();
}

int GlyphAtlas::Quantise(int px) {
  px = std::clamp(px, 6, 160);
  return px <= 32 ? px : (px + 2) / 4 * 4;
}

const GlyphAtlas::Sprite* GlyphAtlas::FindSprite(const std::string& name) const {
  auto it = sprites_.find(name);
  return it == sprites_.end() ? nullptr : &it->second;
}

void GlyphAtlas::MakeSprites() {
  sprites_.clear();
  struct Shape {
    const char* name;
    int cell, radius, stroke, border;
  };
  // Rounded panels and buttons (nine-slice), their outline, and discs and rings (stretched).
  constexpr Shape kShapes[] = {{"round", 64, 24, 0, 26},
                               {"frame", 64, 24, 5, 26},
                               {"disc", 128, 64, 0, 0},
                               {"hoop", 128, 64, 9, 0}};
  std::vector<uint8_t> pixels;
  for (const Shape& s : kShapes) {
    glm::ivec2 at;
    if (!Place(s.cell, s.cell, at)) return;
    pixels.resize(static_cast<size_t>(s.cell * s.cell));
    const auto n = static_cast<float>(s.cell);
    for (int y = 0; y < s.cell; ++y)
      for (int x = 0; x < s.cell; ++x)
        pixels[static_cast<size_t>(y * s.cell + x)] = static_cast<uint8_t>(std::lround(
            255.0f * RoundedCoverage(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f, n,
                                     n, static_cast<float>(s.radius),
                                     static_cast<float>(s.stroke))));
    Upload({at.x, at.y}, s.cell, s.cell, pixels.data());
    Sprite sprite;
    sprite.uvMin = glm::vec2(at) / static_cast<float>(kSize);
    sprite.uvMax = glm::vec2(at + s.cell) / static_cast<float>(kSize);
    sprite.cell = s.cell;
    sprite.border = s.border;
    sprite.hollow = s.stroke > 0;
    sprites_.emplace(s.name, sprite);
  }
}

void GlyphAtlas::Reset() {
  glyphs_.clear();
  shelf_ = {0, 0};
  shelfHeight_ = 0;
  full_ = false;
  // The white block: plain rectangles sample its middle, away from filtered edges.
  glm::ivec2 at;
  Place(4, 4, at);
  const uint8_t white[16] = {255, 255, 255, 255, 255, 255, 255, 255,
                             255, 255, 255, 255, 255, 255, 255, 255};
  Upload({at.x, at.y}, 4, 4, white);
  whiteUv_ = (glm::vec2(at) + 2.0f) / static_cast<float>(kSize);
  MakeSprites();
}

void GlyphAtlas::BeginFrame() {
  if (!full_) return;
  if (!warnedFull_)
    Log::Warning("GlyphAtlas: the glyph atlas is full; starting it again (too many text sizes)");
  warnedFull_ = true;
  Reset();
}

bool GlyphAtlas::Place(int w, int h, glm::ivec2& at) {
  if (w + kPad > kSize || h + kPad > kSize) return false;
  if (shelf_.x + w + kPad > kSize) {
    shelf_ = {0, shelf_.y + shelfHeight_};
    shelfHeight_ = 0;
  }
  if (shelf_.y + h + kPad > kSize) return false;
  at = shelf_;
  shelf_.x += w + kPad;
  shelfHeight_ = std::max(shelfHeight_, h + kPad);
  return true;
}

const GlyphAtlas::Glyph& GlyphAtlas::Get(int size, char32_t cp, int face) {
  const uint64_t key = Key(size, cp, face);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  const int drawn = faces_.Resolve(face, cp);
  g.missing = drawn < 0;
  auto* font = static_cast<TTF_Font*>(faces_.Font(size, g.missing ? face : drawn));
  if (!font) return glyphs_.emplace(key, g).first->second;
  // Another face's glyph sits on this face's baseline.
  const auto* own = static_cast<TTF_Font*>(faces_.Font(size, face));
  const int baselineShift = own && font != own ? TTF_FontAscent(own) - TTF_FontAscent(font) : 0;
  int minx = 0, maxx = 0, miny = 0, maxy = 0, advance = 0;
  if (TTF_GlyphMetrics32(font, static_cast<Uint32>(cp), &minx, &maxx, &miny, &maxy, &advance) == 0)
    g.advance = advance;
  SDL_Surface* raw = cp > U' ' ? TTF_RenderGlyph32_Blended(font, static_cast<Uint32>(cp),
                                                           SDL_Color{255, 255, 255, 255})
                               : nullptr;
  SDL_Surface* s = raw ? SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
  if (raw) SDL_FreeSurface(raw);
  if (s) {
    // The surface is the glyph drawn at the pen, line top at row 0; only its inked box goes
    // into the atlas, remembered as an offset from that origin.
    const auto* px = static_cast<const uint32_t*>(s->pixels);
    const int pitch = s->pitch / 4;
    int x0 = s->w, y0 = s->h, x1 = -1, y1 = -1;
    for (int y = 0; y < s->h; ++y)
      for (int x = 0; x < s->w; ++x)
        if ((px[y * pitch + x] >> 24) != 0) {
          x0 = std::min(x0, x), x1 = std::max(x1, x);
          y0 = std::min(y0, y), y1 = std::max(y1, y);
        }
    glm::ivec2 at;
    if (x1 >= x0 && Place(x1 - x0 + 1, y1 - y0 + 1, at)) {
      const int w = x1 - x0 + 1, h = y1 - y0 + 1;
      scratch_.resize(static_cast<size_t>(w * h));
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          scratch_[static_cast<size_t>(y * w + x)] =
              static_cast<uint8_t>(px[(y0 + y) * pitch + x0 + x] >> 24);
      Upload({at.x, at.y}, w, h, scratch_.data());
      g.size = {w, h};
      g.offset = {x0 + std::min(0, minx), y0 + baselineShift};
      g.uvMin = glm::vec2(at) / static_cast<float>(kSize);
      g.uvMax = glm::vec2(at + g.size) / static_cast<float>(kSize);
    } else if (x1 >= x0) {
      full_ = true;  // drawn blank this frame; the atlas starts again next frame
      SDL_FreeSurface(s);
      static Glyph blank;
      blank = g;
      return blank;
    }
    SDL_FreeSurface(s);
  }
  return glyphs_.emplace(key, g).first->second;
}

int GlyphAtlas::LineSkip(int size, int face) {
  auto* font = static_cast<TTF_Font*>(faces_.Font(size, face));
  return font ? TTF_FontLineSkip(font) : size;
}

int GlyphAtlas::Kerning(int size, char32_t previous, char32_t next, int face) {
  // Only pairs drawn from one face kern.
  const int drawn = faces_.Resolve(face, next);
  if (drawn < 0 || drawn != faces_.Resolve(face, previous)) return 0;
  auto* font = static_cast<TTF_Font*>(faces_.Font(size, drawn));
  return font ? TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous),
                                               static_cast<Uint32>(next))
              : 0;
}

}  // namespace eng
