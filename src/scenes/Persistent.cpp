#include "scenes/Persistent.h"

#include "audio/AudioClipsSource.h"
#include "audio/SoundManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "scenes/automation/AutoPlayer.h"
#include "progression/XpController.h"
#include "scenes/Content.h"
#include "scenes/mainmenu/MessagePopups.h"

void BuildPersistentObjects(const Content& content) {
  auto& sound = eng::GameObject::Create("SoundManager");
  // The registry sits on the sound manager's object so it survives loads with it.
  auto& clips = sound.AddComponent<AudioClipsSource>();
  clips.LoadAll(content.SoundsDir());
  sound.AddComponent<SoundManager>().SetDefaultBGClip(clips.MainMenuClip);

  auto& xp = eng::GameObject::Create("XpController");
  xp.AddComponent<XpController>().Palyerlevels = content.playerLevels;

  // After the sound objects: the popups take their clips from the registry.
  BuildMessagePopups(clips);
}

void BuildAutoPlayer() {
  if (eng::Engine::Get().Find("DontDestroyOnLoad/AutoPlayer")) return;
  auto& bot = eng::GameObject::Create("AutoPlayer");
  bot.AddComponent<AutoPlayer>();
  eng::DontDestroyOnLoad(bot);
}
