// The font files the UI draws with, opened through SDL_ttf at every size asked for, and which
// face draws each character: a text's own face when it has the glyph, else the fallback face
// (a bold condensed face for whatever the title font lacks), else the body font. Kept apart
// from the glyph atlas so a test can ask, without a GL context, whether the fonts cover every
// text the game shows.
#pragma once

#include <array>
#include <string>
#include <unordered_map>

namespace eng {

class FontFaces {
 public:
  enum Face { kBody = 0, kTitle = 1, kIcons = 2, kFallback = 3, kFaces = 4 };
  // The fonts the game ships with (Debian's fonts-dejavu-core, fonts-dejavu-extra,
  // fonts-bebas-neue, fonts-font-awesome).
  static constexpr const char* kBodyFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
  static constexpr const char* kTitleFont =
      "/usr/share/fonts/opentype/bebas-neue/BebasNeue-Bold.otf";
  static constexpr const char* kIconFont =
      "/usr/share/fonts/truetype/font-awesome/fontawesome-webfont.ttf";
  static constexpr const char* kFallbackFont =
      "/usr/share/fonts/truetype/dejavu/DejaVuSansCondensed-Bold.ttf";

  // Reads the files; false, with `error` saying why, when the body font cannot be read or
  // opened: no text could be drawn. Another missing face draws in the body font, with a warning.
  bool Open(std::array<std::string, kFaces> paths, std::string& error);
  ~FontFaces();

  // TTF_Font* of `face` at `size` pixels, or null.
  void* Font(int size, int face);
  // The face that draws `cp` for a text in `face`, or -1 when none has it (a blank or a line
  // break needs none, and is never missing).
  int Resolve(int face, char32_t cp);
  const std::string& path(int face) const { return paths_[static_cast<size_t>(face)]; }

 private:
  bool Provides(int face, char32_t cp);

  std::array<std::string, kFaces> paths_;
  std::array<std::string, kFaces> bytes_;  // SDL_ttf reads glyphs from them as it needs them
  std::unordered_map<int, void*> fonts_;   // face << 16 | size
  std::unordered_map<uint64_t, int> resolved_;
};

}  // namespace eng
