// The clip registry: one field per sound the game plays. Game code names a sound by its field
// here and hands the clip to the sound manager, so every clip has one name, which the trace shows.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <string_view>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"

class AudioClipsSource : public eng::Behaviour {
  ENG_COMPONENT(AudioClipsSource)

 public:
  using Clip = std::shared_ptr<const eng::AudioClip>;

  // The first registry created stays the registry in use until its object is destroyed; later
  // ones leave it unchanged.
  void Awake() override;

  // The registry in use, or null when none exists.
  static AudioClipsSource* Instance();
  // Every field name, in the order of the fields; content checks look for one file per name.
  static std::span<const std::string_view> ClipNames();

  // Fills every field from `<soundsDir>/<FieldName>.wav`. A missing or unreadable file is a
  // warning naming it, and leaves that field empty (the sound is skipped where played).
  void LoadAll(const std::filesystem::path& soundsDir);
  // The clip in the field of that name; null for an empty field or a name that is no field.
  Clip ClipNamed(std::string_view field) const;
  // The field itself, for filling the registry from elsewhere (tests, tools); null for a name
  // that is no field.
  Clip* FieldNamed(std::string_view field);

  Clip MainMenuClip;  // music
  Clip GamePlayClip;  // music
  Clip ButtonClick;   // the rest are effects
  Clip BackButtonClip;
  Clip LevelWinMusic;   // played once as an effect, not as music
  Clip LevelOverMusic;  // likewise
  Clip PlayerMeleAttack;
  Clip PlayerjumpAttack;
  Clip PlayerBeamAttack;  // also the mechanical enemy's laser
  Clip SmallEnemyAttck;
  Clip EnemymeleAttckSound;
  Clip EnemywindAttackSound;
  Clip EnemyFireAttackSound;  // also the player's fire
  Clip BigEnemyHit;
  Clip smallEnemyHit;
  Clip PalyerHit;
  Clip xpgain;
  Clip BigEnemyDie;
  Clip PlayerDie;

 private:
  static eng::Ref<AudioClipsSource> instance_;
};
