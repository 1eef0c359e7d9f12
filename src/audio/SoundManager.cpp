/*
 * Plays clips through two audio sources that Awake adds to the object, one shared by effects and
 * vocals, the other for music. Calls by name turn a registry field into a clip and then join the
 * methods that take a clip. Setters record a value and pass it on to the matching source. The
 * master switch is read from the preference store in Awake and written back only by
 * PersistSetting. Until Awake has run, both source handles are empty and the methods skip their
 * source work.
 */
#include "audio/SoundManager.h"

#include <algorithm>
#include <cctype>
#include <limits>
#include <optional>
#include <string_view>

#include "audio/AudioClipsSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ops.h"
#include "platform/PlayerPrefs.h"

namespace {

// Part of every installed game's saved data: a changed spelling loses the player's setting.
constexpr std::string_view kSettingsKey = "sounds_settings_key";

// These spellings go into the store and come back through ParseBool, so a change here must stay
// readable there.
std::string_view BoolText(bool value) {
  return value ? "True" : "False";
}

// The words true and false in any letter case, blanks around them ignored, as the stored text
// has always been read.
std::optional<bool> ParseBool(std::string_view text) {
  // The cast matters: isspace is undefined for negative values, which bytes above 127 become where
  // char is signed. The same holds for tolower below.
  auto blank = [](char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; };
  while (!text.empty() && blank(text.front())) text.remove_prefix(1);
  while (!text.empty() && blank(text.back())) text.remove_suffix(1);
  // Only the stored text is lowered, so `word` must be given in lower case. Passing both end
  // iterators makes the lengths count too: " TRUE " is true once trimmed, while "true1" is neither
  // word.
  auto is = [&](std::string_view word) {
    return std::equal(text.begin(), text.end(), word.begin(), word.end(), [](char a, char b) {
      return std::tolower(static_cast<unsigned char>(a)) == b;
    });
  };
  if (is("true")) return true;
  if (is("false")) return false;
  return std::nullopt;
}

}  // namespace

eng::Ref<SoundManager> SoundManager::instance_;

void SoundManager::Awake() {
  if (!instance_) {
    instance_ = this;
    // Without this the manager would go with its scene, and the instance handle would read as null
    // after the next load.
    eng::DontDestroyOnLoad(gameObject());
  } else {
    eng::Destroy(gameObject());
  }
  eng::Log::Debug(" SoundManager booting up ");

  eng::AudioSource& fg = gameObject().AddComponent<eng::AudioSource>();
  fg.label = "(AudioSource)FG";
  _FGAudioSource = &fg;
  eng::AudioSource& bg = gameObject().AddComponent<eng::AudioSource>();
  bg.label = "(AudioSource)BG";
  _BGAudioSource = &bg;

  // The fallback is the field's present value as text, so with nothing stored the parse gives back
  // the value already held.
  const std::string stored = eng::PlayerPrefs::GetString(kSettingsKey, BoolText(_soundEnabled));
  if (std::optional<bool> value = ParseBool(stored)) {
    _soundEnabled = *value;
  } else {
    // Text such as "yes" or "1" leaves _soundEnabled as it was; the stored text is not rewritten
    // here.
    eng::Log::Warning("Object '" + gameObject().Path() + "': SoundManager: stored " +
                      std::string(kSettingsKey) + " '" + stored +
                      "' is neither True nor False; sound stays on");
  }
}

SoundManager* SoundManager::instance() {
  return instance_.Get();
}

void SoundManager::PlayEffect(Clip clip) {
  if (!_soundEnabled || !clip) return;
  if (eng::AudioSource* fg = _FGAudioSource.Get()) fg->PlayOneShot(std::move(clip));
}

void SoundManager::PlayVocal(Clip clip) {
  if (!_soundEnabled || !clip) return;
  if (eng::AudioSource* fg = _FGAudioSource.Get()) {
    // The foreground source holds one clip, so the old sound is stopped before the clip is swapped
    // and the new one started.
    fg->Stop();
    fg->clip = std::move(clip);
    fg->Play();
  }
}

// With `status` true the clip repeats until something stops or replaces it, so the caller needs a
// matching StopEffect.
void SoundManager::PlayEffect(Clip clip, bool status) {
  if (eng::AudioSource* fg = _FGAudioSource.Get()) {
    fg->clip = std::move(clip);
    fg->loop = status;
    fg->Play();
  }
}

// Effects and vocals share this source, so a call meant for one stops the source for the other as
// well. It also works while the master switch is off.
void SoundManager::StopEffect(Clip /*clip*/) {
  if (eng::AudioSource* fg = _FGAudioSource.Get()) fg->Stop();
}

void SoundManager::PlayBackgroundMusic(Clip clip) {
  if (!_soundEnabled || !clip) return;
  if (eng::AudioSource* bg = _BGAudioSource.Get()) {
    bg->clip = std::move(clip);
    bg->loop = true;
    bg->Play();
  }
}

void SoundManager::StopBackgroundMusic(Clip clip) {
  if (!_soundEnabled || !clip) return;
  if (eng::AudioSource* bg = _BGAudioSource.Get()) {
    bg->clip = std::move(clip);
    bg->loop = true;
    bg->Stop();
  }
}

void SoundManager::Play() {
  // Checked here because PlayBackgroundMusic drops a null clip silently, and the missing scene
  // setting would go unnoticed.
  if (!_defaultBGClip) {
    eng::Log::Warning("Default Audio Clip is required for SoundManager ");
    return;
  }
  // Passed by value, so the field keeps its clip for the next Play.
  PlayBackgroundMusic(_defaultBGClip);
}

// Reports on the foreground source as a whole, so a playing vocal counts too. False before Awake
// has created the source.
bool SoundManager::IsEffectsPlaying() const {
  const eng::AudioSource* fg = _FGAudioSource.Get();
  return fg && fg->isPlaying();
}

// Play calls that test the switch are dropped meanwhile, not queued for Resume.
void SoundManager::Pause() {
  SetEnableSounds(false);
}

void SoundManager::Resume() {
  SetEnableSounds(true);
}

// Call this after Pause, Resume or SetEnableSounds when the choice must outlast the run; none of
// them stores anything.
void SoundManager::PersistSetting() {
  eng::PlayerPrefs::SetString(kSettingsKey, BoolText(_soundEnabled));
  eng::PlayerPrefs::Save();
}

// A failed lookup has already logged its warning and returns null, which PlayEffect ignores.
void SoundManager::PlayEffectByName(std::string clipField) {
  PlayEffect(ClipByField(clipField));
}

void SoundManager::PlayEffectStatusByName(std::string clipField, bool status) {
  PlayEffect(ClipByField(clipField), status);
}

void SoundManager::PlayVocalByName(std::string clipField) {
  PlayVocal(ClipByField(clipField));
}

// The name is looked up only for the warning; the foreground source stops whether or not it
// resolves.
void SoundManager::StopEffectByName(std::string clipField) {
  StopEffect(ClipByField(clipField));
}

void SoundManager::PlayBackgroundMusicByName(std::string clipField) {
  PlayBackgroundMusic(ClipByField(clipField));
}

// Here the name must resolve to a loaded clip: with null, StopBackgroundMusic returns early and
// the music plays on.
void SoundManager::StopBackgroundMusicByName(std::string clipField) {
  StopBackgroundMusic(ClipByField(clipField));
}

void SoundManager::SetEnableSounds(bool value) {
  _soundEnabled = value;
  if (eng::AudioSource* fg = _FGAudioSource.Get()) fg->SetEnabled(value);
  if (eng::AudioSource* bg = _BGAudioSource.Get()) bg->SetEnabled(value);
}

void SoundManager::SetMusicEnabled(bool value) {
  _musicEnabled = value;
  if (eng::AudioSource* bg = _BGAudioSource.Get()) bg->SetEnabled(value);
}

void SoundManager::SetEffectsEnabled(bool value) {
  _effectEnabled = value;
  if (eng::AudioSource* fg = _FGAudioSource.Get()) fg->SetEnabled(value);
}

void SoundManager::SetEffectsVolume(float value) {
  // A volume that is not a number (a call by name) would silence or garble the source for good.
  const std::optional<float> volume = eng::OpArgumentClamped(
      *this, "SoundManager.SetEffectsVolume", value, 0.0f, std::numeric_limits<float>::max());
  // No value means the argument was refused, so the stored volume and the source both keep what
  // they had.
  if (!volume) return;
  _effectsVolume = *volume;
  if (eng::AudioSource* fg = _FGAudioSource.Get()) fg->SetVolume(_effectsVolume);
}

// The upper bound is the largest float, so only the lower one matters for ordinary values: -2 is
// stored as 0, while 1.5 stays 1.5.
void SoundManager::SetMusicVolume(float value) {
  const std::optional<float> volume = eng::OpArgumentClamped(
      *this, "SoundManager.SetMusicVolume", value, 0.0f, std::numeric_limits<float>::max());
  if (!volume) return;
  _musicVolume = *volume;
  if (eng::AudioSource* bg = _BGAudioSource.Get()) bg->SetVolume(_musicVolume);
}

SoundManager::Clip SoundManager::ClipByField(const std::string& clipField) const {
  const AudioClipsSource* registry = AudioClipsSource::Instance();
  if (!registry) {
    eng::Log::Warning("Object '" + gameObject().Path() + "': SoundManager: no clip registry for '" +
                      clipField + "'");
    return nullptr;
  }
  const auto& names = AudioClipsSource::ClipNames();
  // ClipNamed returns null both for an unknown name and for a field left empty, so the list is
  // searched first to warn of the unknown name alone.
  if (std::find(names.begin(), names.end(), clipField) == names.end()) {
    eng::Log::Warning("Object '" + gameObject().Path() + "': SoundManager: '" + clipField +
                      "' is not a clip of AudioClipsSource");
    return nullptr;
  }
  return registry->ClipNamed(clipField);
}

// The table is built on the first call and shared by all managers. Methods that take a Clip have
// no row; their string wrappers stand in for them.
const eng::OpTable& SoundManager::Ops() const {
  static const eng::OpTable table{
      eng::Op<&SoundManager::Play>("Play"),
      eng::Op<&SoundManager::IsEffectsPlaying>("IsEffectsPlaying"),
      eng::Op<&SoundManager::Pause>("Pause"),
      eng::Op<&SoundManager::Resume>("Resume"),
      eng::Op<&SoundManager::PersistSetting>("PersistSetting"),
      eng::Op<&SoundManager::PlayEffectByName>("PlayEffectByName"),
      // By their own name too, the clip named by its registry field.
      eng::Op<&SoundManager::PlayEffectByName>("PlayEffect"),
      eng::Op<&SoundManager::PlayEffectStatusByName>("PlayEffect"),
      eng::Op<&SoundManager::PlayVocalByName>("PlayVocalByName"),
      eng::Op<&SoundManager::StopEffectByName>("StopEffectByName"),
      eng::Op<&SoundManager::PlayBackgroundMusicByName>("PlayBackgroundMusicByName"),
      eng::Op<&SoundManager::StopBackgroundMusicByName>("StopBackgroundMusicByName"),
      eng::Op<&SoundManager::EnableSounds>("EnableSounds"),
      eng::Op<&SoundManager::SetEnableSounds>("SetEnableSounds"),
      eng::Op<&SoundManager::MusicEnabled>("MusicEnabled"),
      eng::Op<&SoundManager::SetMusicEnabled>("SetMusicEnabled"),
      eng::Op<&SoundManager::EffectsEnabled>("EffectsEnabled"),
      eng::Op<&SoundManager::SetEffectsEnabled>("SetEffectsEnabled"),
      eng::Op<&SoundManager::SetEffectsVolume>("SetEffectsVolume"),
      eng::Op<&SoundManager::SetMusicVolume>("SetMusicVolume"),
  };
  return table;
}
