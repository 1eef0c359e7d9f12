/*
 * Holds the game's sound clips as fields and reaches them by text through one table that pairs
 * each name with a pointer to member. Loading, lookup and the list of names all use that table, so
 * they agree on spelling and order. Awake sets the instance that the static accessor hands out.
 */
#include "audio/AudioClipsSource.h"

#include <array>
#include <string>
#include <utility>

#include "platform/audio/AudioClips.h"

namespace {

using Field = AudioClipsSource::Clip AudioClipsSource::*;

// The one list of fields: names and ClipNames() both come from it.
constexpr std::array<std::pair<std::string_view, Field>, 19> kFields{{
    {"MainMenuClip", &AudioClipsSource::MainMenuClip},
    {"GamePlayClip", &AudioClipsSource::GamePlayClip},
    {"ButtonClick", &AudioClipsSource::ButtonClick},
    {"BackButtonClip", &AudioClipsSource::BackButtonClip},
    {"LevelWinMusic", &AudioClipsSource::LevelWinMusic},
    {"LevelOverMusic", &AudioClipsSource::LevelOverMusic},
    {"PlayerMeleAttack", &AudioClipsSource::PlayerMeleAttack},
    {"PlayerjumpAttack", &AudioClipsSource::PlayerjumpAttack},
    {"PlayerBeamAttack", &AudioClipsSource::PlayerBeamAttack},
    {"SmallEnemyAttck", &AudioClipsSource::SmallEnemyAttck},
    {"EnemymeleAttckSound", &AudioClipsSource::EnemymeleAttckSound},
    {"EnemywindAttackSound", &AudioClipsSource::EnemywindAttackSound},
    {"EnemyFireAttackSound", &AudioClipsSource::EnemyFireAttackSound},
    {"BigEnemyHit", &AudioClipsSource::BigEnemyHit},
    {"smallEnemyHit", &AudioClipsSource::smallEnemyHit},
    {"PalyerHit", &AudioClipsSource::PalyerHit},
    {"xpgain", &AudioClipsSource::xpgain},
    {"BigEnemyDie", &AudioClipsSource::BigEnemyDie},
    {"PlayerDie", &AudioClipsSource::PlayerDie},
}};

// Copied from kFields at compile time, in the same order; static storage keeps the span from
// ClipNames() valid for the whole run.
constexpr std::array<std::string_view, kFields.size()> kNames = [] {
  std::array<std::string_view, kFields.size()> names{};
  for (size_t i = 0; i < kFields.size(); ++i) names[i] = kFields[i].first;
  return names;
}();

}  // namespace

eng::Ref<AudioClipsSource> AudioClipsSource::instance_;

void AudioClipsSource::Awake() {
  // The first object to wake keeps the place; a later one leaves it alone while the reference
  // still holds.
  if (!instance_) instance_ = this;
}

AudioClipsSource* AudioClipsSource::Instance() {
  return instance_.Get();
}

std::span<const std::string_view> AudioClipsSource::ClipNames() {
  return kNames;
}

void AudioClipsSource::LoadAll(const std::filesystem::path& soundsDir) {
  // The name doubles as the file name: "xpgain" loads xpgain.wav from soundsDir into this->xpgain,
  // so renaming a table entry means renaming its file.
  for (const auto& [name, field] : kFields)
    this->*field = eng::AudioClips::Load(name, soundsDir / (std::string(name) + ".wav"));
}

AudioClipsSource::Clip AudioClipsSource::ClipNamed(std::string_view field) const {
  for (const auto& [name, member] : kFields)
    if (name == field) return this->*member;
  return nullptr;
}

// Returns the address of the field itself, so a caller can replace the clip in place; the pointer
// is good only while this object lives. Matching is exact and case-sensitive, and an unknown name
// gives null.
AudioClipsSource::Clip* AudioClipsSource::FieldNamed(std::string_view field) {
  for (const auto& [name, member] : kFields)
    if (name == field) return &(this->*member);
  return nullptr;
}

ENG_NO_OPS(AudioClipsSource)
