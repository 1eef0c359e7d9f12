// Every screen's one look: a dark backdrop, rounded windows and amber buttons (nine-slice
// shapes the renderer generates), a display font for titles, icons from the icon font, slim
// bars, all sized on the 1920x1080 reference canvas. Every builder (splash, main menu, popups,
// pause, editor, the level's panels) uses it, so a change here restyles them all.
#pragma once

#include <functional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"

namespace ui_kit {

inline constexpr glm::vec4 kBackdrop{0.06f, 0.07f, 0.10f, 1.0f};
// A modal window is opaque and its dim dark enough that nothing beneath reads through.
inline constexpr glm::vec4 kDim{0.0f, 0.0f, 0.0f, 0.82f};
inline constexpr glm::vec4 kWindow{0.13f, 0.15f, 0.20f, 1.0f};
inline constexpr glm::vec4 kButton{0.93f, 0.55f, 0.13f, 1.0f};
inline constexpr glm::vec4 kQuiet{0.28f, 0.31f, 0.38f, 1.0f};  // back, close, no
inline constexpr glm::vec4 kTrack{0.22f, 0.24f, 0.30f, 1.0f};
inline constexpr glm::vec4 kTextColor{0.96f, 0.95f, 0.92f, 1.0f};
inline constexpr glm::vec4 kTitleColor{1.0f, 0.78f, 0.30f, 1.0f};
inline constexpr glm::vec2 kButtonSize{420.0f, 110.0f};

// Shapes images can name (Image::sprite): rounded rectangle, its outline, an anti-aliased disc
// and a crisp ring (the renderer's own "circle", "ring" and "vignette" also exist).
inline constexpr const char* kRoundSprite = "round";
inline constexpr const char* kFrameSprite = "frame";
inline constexpr const char* kCircleSprite = "disc";
inline constexpr const char* kRingSprite = "hoop";

// Icon-font glyphs (UTF-8).
inline constexpr const char* kIconPause = "\uf04c";
inline constexpr const char* kIconPlay = "\uf04b";
inline constexpr const char* kIconSettings = "\uf013";
inline constexpr const char* kIconSound = "\uf028";
inline constexpr const char* kIconBack = "\uf060";
inline constexpr const char* kIconClose = "\uf00d";
inline constexpr const char* kIconPunch = "\uf255";
inline constexpr const char* kIconJump = "\uf062";
inline constexpr const char* kIconJumpAttack = "\uf135";
inline constexpr const char* kIconBeam = "\uf0e7";
inline constexpr const char* kIconFire = "\uf06d";
inline constexpr const char* kIconSprint = "\uf050";
inline constexpr const char* kIconLayout = "\uf047";
inline constexpr const char* kIconDodge = "\uf01e";  // a turning arrow: the roll
inline constexpr const char* kIconLock = "\uf05b";   // crosshairs
inline constexpr const char* kIconTrophy = "\uf091";
inline constexpr const char* kIconAccess = "\uf29a";  // a figure in a circle: accessibility
inline constexpr const char* kIconHeart = "\uf004";
inline constexpr glm::vec2 kSmallButton{260.0f, 90.0f};

// A screen canvas filling the screen on the reference resolution.
eng::GameObject& Canvas(std::string_view name, int sortingOrder, eng::GameObject* parent = nullptr);
// A centre-anchored RectTransform at `position` (from the parent's centre) of `size`.
eng::RectTransform& Place(eng::GameObject& object, glm::vec2 position, glm::vec2 size);
// A full-parent image: the scene's backdrop, or a modal dim that keeps touches off what is behind.
eng::Image& Fill(eng::GameObject& parent, std::string_view name, glm::vec4 color);
eng::Image& Box(eng::GameObject& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                glm::vec4 color);
eng::Text& Label(eng::GameObject& parent, std::string_view name, std::string_view text,
                 glm::vec2 position, glm::vec2 size, int fontSize,
                 eng::TextAlign align = eng::TextAlign::MiddleCenter, glm::vec4 color = kTextColor);
// A label in the display font, in the title colour.
eng::Text& Title(eng::GameObject& parent, std::string_view name, std::string_view text,
                 glm::vec2 position, glm::vec2 size, int fontSize);
// One glyph of the icon font, centred in its box; touches pass through it.
eng::Text& Icon(eng::GameObject& parent, std::string_view name, std::string_view glyph,
                glm::vec2 position, float size, glm::vec4 color = kTextColor);
// Puts an icon on a button made by MakeButton, left of its caption (or alone, centred, when
// the caption is empty).
void AddIcon(eng::Button& button, std::string_view glyph);
eng::Button& MakeButton(eng::GameObject& parent, std::string_view name, std::string_view caption,
                        glm::vec2 position, std::function<void()> onClick,
                        glm::vec2 size = kButtonSize, glm::vec4 color = kButton);
// A track with a Fill child (fillRect) and a Handle child (handleRect); catches touches itself.
eng::Slider& MakeSlider(eng::GameObject& parent, std::string_view name, glm::vec2 position,
                        float width, float minValue, float maxValue, float value);
// A bar's background with a horizontally filled child "Fill", which is returned.
eng::Image& Bar(eng::GameObject& parent, std::string_view name, glm::vec2 position, glm::vec2 size,
                glm::vec4 color);
// A hidden modal panel: a dim over the whole canvas and a framed window, returned as
// {panel, window}. Builders put the content into the window.
struct Modal {
  eng::GameObject& panel;
  eng::GameObject& window;
};
Modal MakeModal(eng::GameObject& parent, std::string_view name, glm::vec2 windowSize,
                std::string_view title);

}  // namespace ui_kit
