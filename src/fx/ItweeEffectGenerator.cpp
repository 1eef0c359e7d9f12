/*
 * Starts up to three tweens on one target with shared timing, and plays the object's own sound
 * after the same delay. Start settles the target and finds the tween service, StartEffect turns
 * each slot into a service call, and PlayAfterDelay is the coroutine that holds the sound back.
 */
#include "fx/ItweeEffectGenerator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/audio/AudioSource.h"

void ItweeEffectGenerator::Start() {
  if (!target) target = &gameObject();
  eng::TweenService* tweens = eng::TweenService::Current();
  if (!tweens) {
    eng::Log::Warning("ItweeEffectGenerator on '" + gameObject().name() +
                      "': no tween service is running; no effect starts");
    return;
  }
  eng::GameObject& on = *target;
  StartEffect(*tweens, on, effectType1);
  if (effectType1 != MotionEffect::None) {
    // The sound is looked up on this object, even when target names another one.
    if (auto* source = gameObject().GetComponent<eng::AudioSource>()) {
      // A wait lasts at least a frame, so no delay plays at once rather than a frame late.
      if (delay > 0.0f)
        StartCoroutine(PlayAfterDelay(source, delay));
      else
        source->Play();
    }
  }
  StartEffect(*tweens, on, effectType2);
  StartEffect(*tweens, on, effectType3);
}

void ItweeEffectGenerator::StartEffect(eng::TweenService& tweens, eng::GameObject& on,
                                       MotionEffect effect) {
  eng::TweenSettings settings;
  settings.time = time;
  settings.delay = delay;
  settings.ease = easeType;
  settings.loop = looptype;
  settings.isLocal = isLocal;
  switch (effect) {
    case MotionEffect::None:
      // An empty slot is normal and ends without a warning.
      return;
    case MotionEffect::MoveTo:
      tweens.MoveTo(on, movePosition, settings);
      return;
    case MotionEffect::RotateTo: {
      eng::Axis axis;
      // A bad axis name drops this slot alone; the other slots and the sound still start.
      if (!eng::AxisFromName(angle, axis)) {
        eng::Log::Warning("ItweeEffectGenerator on '" + gameObject().name() +
                          "': unknown rotation axis '" + angle + "'; the rotation is skipped");
        return;
      }
      // Set for rotations only, so moves and scalings are timed by time alone.
      settings.speed = speed;
      tweens.RotateTo(on, axis, angleRotaion, settings);
      return;
    }
    case MotionEffect::ScaleTo:
      tweens.ScaleTo(on, scaleVector, settings);
      return;
  }
  // Each case above returns, so this is reached only by a value outside the enum, such as a bad
  // number from scene data.
  eng::Log::Warning("ItweeEffectGenerator on '" + gameObject().name() + "': unknown effect " +
                    std::to_string(static_cast<int>(effect)) + "; nothing starts");
}

eng::Routine ItweeEffectGenerator::PlayAfterDelay(eng::Ref<eng::AudioSource> source,
                                                  float seconds) {
  co_await eng::WaitSeconds(seconds);
  // Looked up again after the wait, because the source may be gone by then; in that case nothing
  // plays.
  if (eng::AudioSource* s = source.Get()) s->Play();
}

ENG_NO_OPS(ItweeEffectGenerator)
