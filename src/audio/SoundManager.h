// The game's one sound player: effects on a foreground source, looping music on a background
// source, the master switch kept in the preference store, and the two volumes. Every sound of
// the game goes through the first sound manager created, which lives until the process ends.
#pragma once

#include <memory>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"

class SoundManager : public eng::Behaviour {
  ENG_COMPONENT(SoundManager)

 public:
  using Clip = std::shared_ptr<const eng::AudioClip>;

  // Becomes the instance and survives scene loads, unless one exists: then this object is
  // destroyed at the end of the frame, though it still creates its sources and reads the
  // switch. The stored switch is read but not applied to the sources, which start enabled.
  void Awake() override;

  // The live sound manager, or null before the first one is created. The static itself is a
  // handle, so a destroyed instance reads as absent rather than dangling.
  static SoundManager* instance();

  // Operations marked "tests the switch" do nothing while the master switch is off or without a
  // clip.
  void PlayEffect(Clip clip);               // tests the switch; overlaps on the foreground
  void PlayVocal(Clip clip);                // tests the switch; replaces the foreground clip
  void PlayEffect(Clip clip, bool status);  // no switch test; foreground clip, looping = status
  void StopEffect(Clip clip);               // stops the foreground source; the clip is ignored
  void PlayBackgroundMusic(Clip clip);      // tests the switch; from the start, looping
  // Tests the switch; makes `clip` the background clip and stops the background source, so
  // whatever music was playing stops, whichever clip it was.
  void StopBackgroundMusic(Clip clip);
  // Plays _defaultBGClip as music; without one, a warning.
  void Play();
  bool IsEffectsPlaying() const;
  void Pause();   // master switch off
  void Resume();  // master switch on
  // Stores the master switch as "True" or "False" and forces the store to disk.
  void PersistSetting();

  // The same operations naming the clip by its field in the clip registry, for calls by name
  // (the automation driver). An unknown field or a missing registry is a warning.
  void PlayEffectByName(std::string clipField);
  void PlayEffectStatusByName(std::string clipField, bool status);  // PlayEffect(clip, status)
  void PlayVocalByName(std::string clipField);
  void StopEffectByName(std::string clipField);
  void PlayBackgroundMusicByName(std::string clipField);
  void StopBackgroundMusicByName(std::string clipField);

  // Properties. Only SetEnableSounds changes the switch the play operations test; the other
  // two only enable or disable a source.
  bool EnableSounds() const { return _soundEnabled; }
  void SetEnableSounds(bool value);  // also enables or disables both sources
  bool MusicEnabled() const { return _musicEnabled; }
  void SetMusicEnabled(bool value);  // enables or disables the background source
  bool EffectsEnabled() const { return _effectEnabled; }
  void SetEffectsEnabled(bool value);  // enables or disables the foreground source
  void SetEffectsVolume(float value);  // stores max(value, 0); the source gets it clamped to 1
  void SetMusicVolume(float value);    // likewise for the background source
  Clip DefaultBGClip() const { return _defaultBGClip; }
  void SetDefaultBGClip(Clip value) { _defaultBGClip = std::move(value); }

  // Field names follow the game's design letter for letter, leading underscores included. They
  // are public so the state document and tests can read them; game code uses the properties.
  Clip _defaultBGClip;        // set in the scene; none by default
  bool _soundEnabled = true;  // master switch, stored under "sounds_settings_key"
  bool _effectEnabled = true;
  bool _musicEnabled = true;
  eng::Ref<eng::AudioSource> _BGAudioSource;  // created in Awake, labelled "(AudioSource)BG"
  eng::Ref<eng::AudioSource> _FGAudioSource;  // created in Awake, labelled "(AudioSource)FG"
  float _effectsVolume = 0;                   // last set, never below 0; may exceed 1
  float _musicVolume = 0;                     // likewise

 private:
  // The registry clip for a call by name, or null with a warning naming this object.
  Clip ClipByField(const std::string& clipField) const;

  static eng::Ref<SoundManager> instance_;
};
