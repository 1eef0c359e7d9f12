/*
 * Routes the experience display's sound and its two tweens to the shared services, looking the
 * tween service up at every call so that no pointer to it is kept.
 */
#include "progression/PanelFx.h"

#include "audio/GameSound.h"
#include "platform/tween/TweenService.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

void PanelFx::PlayXpGain() {
  game_sound::Effect(&AudioClipsSource::xpgain);
}

void PanelFx::FillTo(eng::Image& image, float to, float seconds) {
  if (eng::TweenService* tweens = eng::TweenService::Current())
    tweens->FillTo(image, to, seconds);
  else
    image.SetFillAmount(to);
}

void PanelFx::TextTo(eng::Text& text, std::string_view to, float seconds) {
  if (eng::TweenService* tweens = eng::TweenService::Current())
    tweens->TextTo(text, to, seconds);
  else
    text.SetText(to);
}
