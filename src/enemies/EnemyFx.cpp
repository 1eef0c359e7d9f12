/*
 * Carries hits and kills over to the bar image, the stored experience and the phone's vibration.
 */
#include "enemies/EnemyFx.h"

#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/ai/NpcAi.h"
#include "platform/device/DeviceServices.h"
#include "platform/ui/Image.h"

namespace enemy_fx {

void HealthBar(const eng::Ref<eng::Image>& bar, float divisor) {
  // With 75 health published and a divisor of 150, scale 1 fills half the bar and scale 2 a
  // quarter.
  SetFill(bar, eng::NpcAi::publishedHealth / (divisor * healthScale));
}

void SetFill(const eng::Ref<eng::Image>& bar, float fill) {
  if (eng::Image* image = bar.Get()) image->SetFillAmount(fill);
}

void AddXp(float xp) {
  Constants::SetPlayerXp(Constants::PlayerXp() + xp);
}

void Vibrate() {
  if (!Constants::Haptics()) return;
  if (auto* device = eng::Engine::Get().GetModule<eng::DeviceServices>()) device->Vibrate();
}

}  // namespace enemy_fx
