/*
 * Loads four font files into memory and opens them through SDL_ttf on demand, one handle for each
 * face and size. Open must succeed before the rest is useful: it fills the bytes that Font opens
 * from, and puts the body font in place of a face that fails. Resolve asks Provides, which probes
 * a face at one fixed size, and remembers the answer for each face and character.
 */
#include "platform/render/gl/FontFaces.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

#include "platform/Log.h"
#include "platform/files/Files.h"

namespace eng {
namespace {

// Any size answers whether a face has a glyph; one is kept open for the question.
constexpr int kProbeSize = 24;

}  // namespace

bool FontFaces::Open(std::array<std::string, kFaces> paths, std::string& error) {
  if (!TTF_WasInit() && TTF_Init() != 0) {
    error = std::string("cannot start the font renderer: ") + TTF_GetError();
    return false;
  }
  paths_ = std::move(paths);
  for (int face = 0; face < kFaces; ++face) {
    auto& path = paths_[static_cast<size_t>(face)];
    if (path.empty()) path = paths_[kBody];
    if (auto bytes = Files::ReadAll(path)) bytes_[static_cast<size_t>(face)] = std::move(*bytes);
  }
  // Opening at the probe size also proves that the bytes are a usable font, not just a readable
  // file.
  if (bytes_[kBody].empty() || !Font(kProbeSize, kBody)) {
    error = "cannot open the font '" + paths_[kBody] + "'" +
            (bytes_[kBody].empty() ? "" : std::string(": ") + TTF_GetError()) +
            " (install fonts-dejavu-core)";
    return false;
  }
  for (int face = 1; face < kFaces; ++face) {
    if (Font(kProbeSize, face)) continue;
    Log::Warning("FontFaces: cannot open the font '" + paths_[static_cast<size_t>(face)] +
                 "'; drawing its texts in the body font");
    paths_[static_cast<size_t>(face)] = paths_[kBody];
    // Font keeps no record of a failed open, so its next call for this face opens these bytes.
    bytes_[static_cast<size_t>(face)] = bytes_[kBody];
  }
  return true;
}

FontFaces::~FontFaces() {
  for (auto& [key, font] : fonts_) TTF_CloseFont(static_cast<TTF_Font*>(font));
}

void* FontFaces::Font(int size, int face) {
  face = std::clamp(face, 0, kFaces - 1);
  // Face 2 at size 24 gives 131072 + 24 = 131096.
  const int key = face << 16 | size;
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;
  const std::string& bytes = bytes_[static_cast<size_t>(face)];
  if (bytes.empty()) return nullptr;
  // The font reads bytes in place, so that string must stay unchanged while the font is open.
  TTF_Font* font =
      TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, size);
  if (!font) return nullptr;
  TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  fonts_.emplace(key, font);
  return font;
}

bool FontFaces::Provides(int face, char32_t cp) {
  auto* font = static_cast<TTF_Font*>(Font(kProbeSize, face));
  return font && TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0;
}

int FontFaces::Resolve(int face, char32_t cp) {
  face = std::clamp(face, 0, kFaces - 1);
  if (cp <= U' ') return face;
  const uint64_t key = static_cast<uint64_t>(face) << 32 | cp;
  if (auto it = resolved_.find(key); it != resolved_.end()) return it->second;
  int found = -1;
  for (int f : {face, static_cast<int>(kFallback), static_cast<int>(kBody)})
    if (Provides(f, cp)) {
      found = f;
      break;
    }
  // A miss is stored too, as -1, so the faces are probed once per key.
  resolved_.emplace(key, found);
  return found;
}

}  // namespace eng
