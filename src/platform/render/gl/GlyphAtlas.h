// Text glyphs rasterised once by SDL_ttf into one coverage texture, so every text on a canvas
// is drawn in the same batch as the images (whose plain colour samples the white block, and
// whose rounded shapes sample nine-slice sprites drawn into the same texture). Everything in
// the texture is made again from the fonts and code, so a lost context only needs Reset().
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <glm/vec2.hpp>

#include "platform/render/gl/FontFaces.h"

namespace eng {

class GlyphAtlas {
 public:
  struct Glyph {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    glm::ivec2 size{0};    // pixels in the atlas (0 for blanks)
    glm::ivec2 offset{0};  // from the pen position at the line's top, y down
    int advance = 0;       // pixels to the next pen position
    bool missing = false;  // no face has it: the font's missing-glyph box is drawn
  };

  // A shape for images: a coverage cell, stretched as a nine-slice with `border` pixels of
  // the cell kept unstretched at each edge (0: the whole cell stretches).
  struct Sprite {
    glm::vec2 uvMin{0.0f}, uvMax{0.0f};
    int cell = 0;
    int border = 0;
    bool hollow = false;  // its middle is empty: nothing to draw there
  };

  // Needs a current GL context. Null, with `error` saying why, when the body font cannot be
  // opened: the game cannot show a single text without it. A missing title, icon or fallback
  // font falls back to the body font with one warning. Faces as FontFaces numbers them.
  static std::unique_ptr<GlyphAtlas> Open(const std::string& fontPath, std::string& error,
                                          const std::string& titleFontPath = "",
                                          const std::string& iconFontPath = "",
                                          const std::string& fallbackFontPath = "");
  ~GlyphAtlas();
  GlyphAtlas(const GlyphAtlas&) = delete;
  GlyphAtlas& operator=(const GlyphAtlas&) = delete;

  // Sizes are quantised (exact up to 32 px, then in steps of 4) so animated scales do not fill
  // the atlas with near-duplicates; callers scale quads by pixelSize / Quantise(pixelSize).
  static int Quantise(int pixelSize);
  // A glyph at a quantised size, from the text's face or, when it lacks the code point, from
  // the fallback face or the body font, on the same baseline; one no face has is `missing`.
  const Glyph& Get(int size, char32_t codePoint, int face = 0);
  int LineSkip(int size, int face = 0);
  int Kerning(int size, char32_t previous, char32_t next, int face = 0);
  // "round", "frame", "disc", "hoop" (a crisp ring); null for any other name.
  const Sprite* FindSprite(const std::string& name) const;
  glm::vec2 whiteUv() const { return whiteUv_; }
  unsigned texture() const { return texture_; }
  // Starts the atlas again when it overflowed last frame (a warning, once).
  void BeginFrame();
  // The texture goes with the GL context; the atlas keeps its pixels and places, and Restore
  // uploads them to a new texture, so no glyph is rasterised again.
  void ReleaseTexture();
  void RestoreTexture();

 private:
  GlyphAtlas() = default;
  bool Place(int w, int h, glm::ivec2& at);
  // Writes coverage into the texture and into pixels_, which a new texture is made from.
  void Upload(glm::ivec2 at, int w, int h, const uint8_t* coverage);
  void Reset();
  void MakeSprites();

  static constexpr int kSize = 1024;  // pixels per side, R8
  FontFaces faces_;
  std::unordered_map<std::string, Sprite> sprites_;
  std::unordered_map<uint64_t, Glyph> glyphs_;
  unsigned texture_ = 0;
  glm::ivec2 shelf_{0};  // next free x, top of the current shelf
  int shelfHeight_ = 0;
  glm::vec2 whiteUv_{0.0f};
  bool full_ = false;
  bool warnedFull_ = false;
  std::vector<uint8_t> scratch_;
  std::vector<uint8_t> pixels_;  // kSize x kSize coverage, what the texture holds
};

}  // namespace eng
