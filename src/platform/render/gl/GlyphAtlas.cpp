#include "platform/render/gl/GlyphAtlas.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <epoxy/gl.h>

#include <algorithm>

#include "platform/Log.h"

namespace eng {
namespace {

constexpr int kPad = 1;

uint64_t Key(int size, char32_t cp) {
  return (static_cast<uint64_t>(size) << 32) | static_cast<uint64_t>(cp);
}

}  // namespace

std::unique_ptr<GlyphAtlas> GlyphAtlas::Open(const std::string& fontPath, std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return nullptr;
  }
  std::unique_ptr<GlyphAtlas> a(new GlyphAtlas());
  a->path_ = fontPath;
  if (!a->Font(24)) {
    error = "cannot open the font '" + fontPath + "': " + TTF_GetError() +
            " (install fonts-dejavu-core)";
    return nullptr;
  }
  glGenTextures(1, &a->texture_);
  glBindTexture(GL_TEXTURE_2D, a->texture_);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, kSize, kSize, 0, GL_RED, GL_UNSIGNED_BYTE, nullptr);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  a->Reset();
  return a;
}

GlyphAtlas::~GlyphAtlas() {
  for (auto& [size, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
  if (texture_) glDeleteTextures(1, &texture_);
}

int GlyphAtlas::Quantise(int px) {
  px = std::clamp(px, 6, 160);
  return px <= 32 ? px : (px + 2) / 4 * 4;
}

void* GlyphAtlas::Font(int size) {
  if (auto it = fonts_.find(size); it != fonts_.end()) return it->second;
  TTF_Font* font = TTF_OpenFont(path_.c_str(), size);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(size, font);
  return font;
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
  glBindTexture(GL_TEXTURE_2D, texture_);
  glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
  glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, 4, 4, GL_RED, GL_UNSIGNED_BYTE, white);
  whiteUv_ = (glm::vec2(at) + 2.0f) / static_cast<float>(kSize);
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

const GlyphAtlas::Glyph& GlyphAtlas::Get(int size, char32_t cp) {
  const uint64_t key = Key(size, cp);
  if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
  Glyph g;
  auto* font = static_cast<TTF_Font*>(Font(size));
  if (!font) return glyphs_.emplace(key, g).first->second;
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
      glBindTexture(GL_TEXTURE_2D, texture_);
      glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
      glTexSubImage2D(GL_TEXTURE_2D, 0, at.x, at.y, w, h, GL_RED, GL_UNSIGNED_BYTE,
                      scratch_.data());
      g.size = {w, h};
      g.offset = {x0 + std::min(0, minx), y0};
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

int GlyphAtlas::LineSkip(int size) {
  auto* font = static_cast<TTF_Font*>(Font(size));
  return font ? TTF_FontLineSkip(font) : size;
}

int GlyphAtlas::Kerning(int size, char32_t previous, char32_t next) {
  auto* font = static_cast<TTF_Font*>(Font(size));
  return font ? TTF_GetFontKerningSizeGlyphs32(font, static_cast<Uint32>(previous),
                                               static_cast<Uint32>(next))
              : 0;
}

}  // namespace eng
