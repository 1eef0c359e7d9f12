#include "scenes/automation/AutoPlayer.h"

#include <cmath>
#include <limits>
#include <string>

#include <glm/geometric.hpp>
#include <glm/trigonometric.hpp>

#include "combat/DodgeRoll.h"
#include "combat/FightCamera.h"
#include "combat/FightTarget.h"
#include "combat/PlayerInputState.h"
#include "combat/TargetLock.h"
#include "combat/attacks.h"
#include "core/Constants.h"
#include "platform/Engine.h"
#include "platform/EngineEvents.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/ai/NpcAi.h"
#include "platform/anim/Animator.h"
#include "platform/input/Screen.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "play/GamePlayUi.h"
#include "play/GameplayManager.h"

namespace {

// Presses a button the way a tap would, if it is on screen and can be pressed.
bool Press(std::string_view path) {
  eng::GameObject* o = eng::Engine::Get().Find(path);
  if (!o || !o->activeInHierarchy()) return false;
  auto* button = o->GetComponent<eng::Button>();
  if (!button || !button->interactable || !button->isActiveAndEnabled()) return false;
  button->onClick.Invoke();
  return true;
}

bool Showing(const eng::Ref<eng::GameObject>& panel) {
  return panel && panel->activeInHierarchy();
}

// Signed difference b - a of two angles in degrees, in [-180, 180).
float AngleDelta(float a, float b) {
  return std::fmod(std::fmod(b - a, 360.0f) + 540.0f, 360.0f) - 180.0f;
}

}  // namespace

void AutoPlayer::Update() {
  eng::Scene* scene = eng::Engine::Get().ActiveScene();
  if (!scene) return;
  if (WatchAdvert()) return;
  switch (scene->buildIndex()) {
    case static_cast<int>(Constants::Scene::Splash):
      PlaySplash();
      break;
    case static_cast<int>(Constants::Scene::MainMenu):
      PlayMainMenu();
      break;
    case static_cast<int>(Constants::Scene::Gameplay):
      PlayLevel();
      break;
    default:
      break;
  }
}

bool AutoPlayer::WatchAdvert() {
  // The overlay lives for the whole run: looking its path up every frame would allocate, so a
  // run without one looks again only once a second.
  advertLookup_ -= eng::Time::unscaledDeltaTime();
  if (!advert_ && advertLookup_ <= 0.0f) {
    advert_ = eng::Engine::Get().Find(kAdvertPath);
    advertLookup_ = 1.0f;
  }
  eng::GameObject* ad = advert_.Get();
  if (!ad || !ad->activeInHierarchy()) return false;
  // A person watches to the end and then taps Close (headless the advert closes by itself).
  const eng::GameObject* close = ad->FindChild("Button");
  const auto* button = close ? close->GetComponent<eng::Button>() : nullptr;
  if (button && button->cancel && Ready("advert", reactionSeconds))
    Press(std::string(kAdvertPath) + "/Button");
  return true;
}

bool AutoPlayer::Ready(std::string_view screen, float seconds) {
  if (screen_ != screen) {
    screen_ = screen;
    waited_ = 0.0f;
  }
  waited_ += eng::Time::unscaledDeltaTime();
  if (waited_ < seconds) return false;
  waited_ = 0.0f;
  return true;
}

void AutoPlayer::Note(std::string_view what, int level) {
  eng::EngineEvents::Custom("autoplay", what, "level", level);
}

void AutoPlayer::PlaySplash() {
  if (Ready("consent", reactionSeconds)) Press("Splash/Canvas/ConsentPopup/Panel/AcceptButton");
}

void AutoPlayer::PlayMainMenu() {
  if (!Ready("menu", reactionSeconds * 2)) return;
  // The furthest level the player has opened, as a person working through the game would pick.
  int level = 0;
  for (int n = 1; n < 12; ++n)
    if (!Constants::isLevelLocked(n)) level = n;
  Constants::selectedLevel = level;
  eng::Engine::Get().LoadScene("GamePlay");
}

bool AutoPlayer::AnswerPanels(attacks& combat) {
  GameplayManager* level = GameplayManager::instance();
  GamePlayUi* menu = menu_.Get();
  if (level && Showing(level->LevelAlertPanel)) {
    if (Ready("alert", reactionSeconds)) level->closeAlert();
    return true;
  }
  if (level && level->levelComplete()) {
    if (!won_) {
      won_ = true;
      ++wins_;
      Note("win", Constants::selectedLevel);
    }
    // Long enough to watch the experience panel level the player up.
    if (menu && Ready("win", winPanelSeconds)) {
      if (Showing(menu->NextLevelButton))
        menu->NextLevel();
      else
        menu->MainMenu();
    }
    return true;
  }
  if (Showing(combat.WatchVideoPannel)) {
    NoteDeath();
    // The offer stays up while the video plays; asking again only once the ad has closed.
    if (Ready("revive", reactionSeconds * 3)) combat.watchvideoYes();
    return true;
  }
  if (Showing(combat.LevelOverPannel)) {
    NoteDeath();
    if (menu && Ready("levelover", reactionSeconds * 2)) menu->tryagain();
    return true;
  }
  if (menu && Showing(menu->PausePanel)) {
    // Paused by a focus loss, say: carry on as a player coming back would.
    if (Ready("pause", reactionSeconds)) menu->Resume();
    return true;
  }
  return false;
}

void AutoPlayer::NoteDeath() {
  if (dead_) return;
  dead_ = true;
  ++deaths_;
  Note("death", Constants::selectedLevel);
}

void AutoPlayer::PlayLevel() {
  attacks* combat = attacks::instance();
  if (!combat || !combat->Palyer) return;
  eng::GameObject& player = *combat->Palyer;
  auto* input = player.GetComponent<PlayerInputState>();
  if (!input) return;

  // A new run of the gameplay scene: a level started from the menu, a retry or the next level.
  if (GameplayManager* level = GameplayManager::instance(); level && level != level_.Get()) {
    level_ = level;
    menu_ = nullptr;
    if (eng::GameObject* o = eng::Engine::Get().Find("GamePlay/GamePlayUi"))
      menu_ = o->GetComponent<GamePlayUi>();
    camera_ = eng::Engine::Get().FindByName("Main Camera");
    runTime_ = 0.0f;
    heard_.clear();
    threat_ = nullptr;
    dead_ = won_ = false;
    ++levelsStarted_;
    Note("start", Constants::selectedLevel);
  }
  if (AnswerPanels(*combat)) {
    input->MoveInput(0.0f, 0.0f);
    input->LookInput(0.0f, 0.0f);
    return;
  }
  // The enemies of a run are all made in its first frames (the spawner's pool never grows),
  // so the list is gathered then and only walked afterwards.
  if (runTime_ < kGatherSeconds) GatherEnemies();
  runTime_ += eng::Time::deltaTime();
  if (dead_ && combat->isAlive) dead_ = false;
  if (!combat->isAlive) {
    input->MoveInput(0.0f, 0.0f);
    input->LookInput(0.0f, 0.0f);
    return;
  }
  Fight(*input, player);
}

void AutoPlayer::GatherEnemies() {
  enemies_.clear();
  for (const char* tag : {"EnemyAi", "SmallAI"})
    for (eng::GameObject* o : eng::Engine::Get().FindWithTag(tag))
      if (auto* ai = o->GetComponent<eng::NpcAi>()) enemies_.push_back({ai, tag[0] == 'S'});
  // Each enemy's telegraph, heard once: a pooled enemy keeps its listener through respawns.
  for (const Enemy& e : enemies_) {
    eng::NpcAi* ai = e.ai.Get();
    if (!ai) continue;
    bool heard = false;
    for (const auto& h : heard_) heard = heard || h.Get() == ai;
    if (heard) continue;
    heard_.emplace_back(ai);
    ai->onWindUp.AddListener([self = eng::Ref<AutoPlayer>(this), who = eng::Ref<eng::NpcAi>(ai)](
                                 size_t attack, double hitAt) {
      AutoPlayer* p = self.Get();
      eng::NpcAi* a = who.Get();
      if (p && a) p->WindUp(*a, attack, hitAt);
    });
  }
}

void AutoPlayer::WindUp(eng::NpcAi& ai, size_t attack, double hitAt) {
  if (attack >= ai.attacks.size()) return;
  // The soonest blow still to come is the one to get away from.
  if (threat_ && threatAt_ <= hitAt && threatAt_ > eng::Time::time()) return;
  threat_ = &ai;
  threatAt_ = hitAt;
  threatReach_ = ai.attacks[attack].hitRange;
}

bool AutoPlayer::Dodge(PlayerInputState& input, eng::GameObject& player, float cameraYaw) {
  eng::NpcAi* ai = threat_.Get();
  if (!ai) return false;
  const double left = threatAt_ - eng::Time::time();
  if (left < 0.0 || ai->isDead()) {
    threat_ = nullptr;
    return false;
  }
  if (left > dodgeLead) return false;
  threat_ = nullptr;  // one answer to each blow
  const glm::vec3 away = player.transform().position() - ai->transform().position();
  if (glm::length(glm::vec2(away.x, away.z)) > threatReach_ + dodgeMargin) return false;
  const auto* roll = player.GetComponent<DodgeRoll>();
  const attacks* combat = attacks::instance();
  if (!roll || roll->rolling() || roll->cooldownLeft() > 0.0f || (combat && combat->attacking()))
    return false;
  const float r = glm::radians(AngleDelta(cameraYaw, glm::degrees(std::atan2(away.x, away.z))));
  input.MoveInput(std::sin(r), std::cos(r));
  input.dodgeInput(true);
  return true;
}

void AutoPlayer::Lock(eng::GameObject& player, eng::NpcAi& enemy, float relative, float distance) {
  auto* lock = player.GetComponent<TargetLock>();
  if (!lock || TargetLock::Current() || enemy.gameObject().CompareTag("SmallAI")) return;
  if (distance > lockRange || std::fabs(relative) > lockDegrees) return;
  // A tap on the monster itself, as a thumb would: the nearest to the view's middle may be a
  // small one in front of it.
  const eng::Camera* camera = eng::Camera::main();
  if (!camera || eng::Screen::width() <= 0 || eng::Screen::height() <= 0) return;
  const glm::vec3 base = enemy.transform().position();
  const FightTarget* f = FightTarget::Of(enemy.gameObject());
  const glm::vec3 body = f ? (base + f->HeadPoint()) * 0.5f : base + glm::vec3(0, 1, 0);
  const glm::vec3 p = camera->WorldToScreenPoint(body);
  if (p.z <= 0.0f) return;
  lock->LockAt(p.x / static_cast<float>(eng::Screen::width()),
               1.0f - p.y / static_cast<float>(eng::Screen::height()));
}

eng::NpcAi* AutoPlayer::NearestEnemy(const glm::vec3& from) const {
  eng::NpcAi* best = nullptr;
  float bestScore = std::numeric_limits<float>::max();
  for (const Enemy& e : enemies_) {
    eng::NpcAi* ai = e.ai.Get();
    if (!ai || ai->isDead() || !ai->isActiveAndEnabled()) continue;
    const glm::vec3 d = ai->transform().position() - from;
    // Big monsters win the level: prefer them unless a small one is much closer.
    float score = glm::length(glm::vec2(d.x, d.z));
    if (e.small) score *= 2.0f;
    if (score < bestScore) bestScore = score, best = ai;
  }
  return best;
}

void AutoPlayer::Fight(PlayerInputState& input, eng::GameObject& player) {
  const glm::vec3 at = player.transform().position();
  eng::NpcAi* enemy = NearestEnemy(at);
  if (!enemy) {
    input.MoveInput(0.0f, 0.0f);
    input.LookInput(0.0f, 0.0f);
    return;
  }
  const glm::vec3 d = enemy->transform().position() - at;
  const float distance = glm::length(glm::vec2(d.x, d.z));
  const float bearing = glm::degrees(std::atan2(d.x, d.z));

  // The stick is read relative to the camera, so steer and turn the camera onto the target;
  // while the fight camera frames a big monster it turns the view, as for a thumb that stays
  // on the stick and the attacks.
  float cameraYaw = 0.0f;
  if (eng::GameObject* cam = camera_.Get()) cameraYaw = cam->transform().eulerAngles().y;
  const float relative = AngleDelta(cameraYaw, bearing);
  const auto* fight = player.GetComponent<FightCamera>();
  const bool framed = fight && fight->subject();
  input.LookInput(framed ? 0.0f : glm::clamp(relative * lookGain, -240.0f, 240.0f), 0.0f);
  if (Dodge(input, player, cameraYaw)) return;
  Lock(player, *enemy, relative, distance);

  const float facing = AngleDelta(player.transform().eulerAngles().y, bearing);
  const bool inFront = std::fabs(facing) < facingDegrees;
  const float stop = meleeRange * 0.7f;
  if (distance > stop) {
    const float r = glm::radians(relative);
    input.MoveInput(std::sin(r), std::cos(r));
  } else {
    // Close enough: a small step onto the target turns the monster to face it.
    const float r = glm::radians(relative);
    input.MoveInput(inFront ? 0.0f : std::sin(r) * 0.3f, inFront ? 0.0f : std::cos(r) * 0.3f);
  }
  input.SprintInput(distance > beamRange * 1.5f);
  if (!inFront) return;

  // One tap at a time, as a thumb does: a held punch would restart every frame and keep the
  // other attacks locked out.
  auto* animator = player.GetComponent<eng::Animator>();
  if (animator) {
    for (const char* running : {"MeleAttack", "JumpAttack", "FireAttack", "BeamAttack"})
      if (animator->GetBool(running)) return;
  }
  // A blow winding up nearby: no new attack, so the roll is free when the blow comes.
  if (eng::NpcAi* foe = threat_.Get(); foe && threatAt_ - eng::Time::time() < holdForBlow) {
    const glm::vec3 gap = at - foe->transform().position();
    if (glm::length(glm::vec2(gap.x, gap.z)) <= threatReach_ + dodgeMargin) return;
  }
  attacks* combat = attacks::instance();
  if (distance < meleeRange && combat->allowToplayJumpAni)
    input.jumpatackInput(true);
  else if (distance < fireRange && combat->allowToplayFireAni)
    input.beamInput(true);
  else if (distance < meleeRange)
    input.meleInput(true);
  else if (distance < beamRange)
    input.laserInput(true);
}

ENG_NO_OPS(AutoPlayer)
