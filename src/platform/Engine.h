// Owns every live object and runs one frame in the fixed order the game relies on: input,
// Start, physics, Update, animation, routines and timers, LateUpdate, tweens, end of frame
// (destroys, then a pending scene change), render. One Engine is current at a time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "platform/AppEvent.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Scheduler.h"

namespace eng {

class Behaviour;

// Frame phases that engine modules (input, physics, animation, tweens, render) hook into.
enum class Phase { Input, Physics, Animation, Tweens, Render, Count };

using TemplateBuilder = std::function<GameObject&()>;

// A service that lives as long as the engine (tweens, event system, audio, devices). Modules
// hook into frame phases when added and are destroyed after every object, in reverse order.
class EngineModule {
 public:
  virtual ~EngineModule() = default;
  virtual void Attach(class Engine&) {}
  // The app's life changed (see Engine::RaiseAppEvent for the order modules hear it in).
  virtual void OnAppEvent(AppEvent) {}
  // Another activity covers the game or has gone (see Engine::SetCovered).
  virtual void OnCovered(bool) {}
};

class Engine {
 public:
  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  // The engine objects are created in. Asserts when none exists.
  static Engine& Get();
  static Engine* Current();

  // Runs one frame of `frameSeconds` real time (scaled by the time scale for game time).
  void Frame(float frameSeconds);

  // ---- objects
  GameObject& CreateObject(std::string_view name, GameObject* parent);
  // Takes effect at the end of the frame; handles read as absent from then on.
  void Destroy(GameObject& object);
  void Destroy(Component& component);
  void DontDestroyOnLoad(GameObject& object);
  // An object by path ("MainMenu/Canvas/Menu/PlayButton"), inactive ones included.
  GameObject* Find(std::string_view path) const;
  // First object with this name anywhere (active ones only, as the game's look-ups expect).
  GameObject* FindByName(std::string_view name) const;
  std::vector<GameObject*> FindWithTag(std::string_view tag) const;
  size_t ObjectCount() const { return objects_.size(); }
  // Roots of every loaded scene, kept-across-loads set last.
  std::vector<Scene*> LoadedScenes() const;

  // ---- templates
  void RegisterTemplate(std::string_view name, TemplateBuilder builder);
  bool HasTemplate(std::string_view name) const;
  GameObject* Instantiate(std::string_view name, const glm::vec3& position,
                          const glm::quat& rotation, GameObject* parent = nullptr);

  // ---- scenes
  void RegisterScene(int index, std::string_view name, SceneBuilder builder);
  // Both take effect at the end of the frame. An unknown scene is an error line, no change.
  bool LoadScene(std::string_view name);
  bool LoadScene(int index);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(std::string_view name);
  std::shared_ptr<AsyncLoad> LoadSceneAsync(int index);
  // Builds and activates a scene right now; for start-up and tests, not for game code.
  bool LoadSceneNow(int index);
  Scene* ActiveScene() const { return active_.get(); }
  Scene& Persistent() { return *persistent_; }
  std::optional<int> SceneIndexOf(std::string_view nameOrIndex) const;
  const std::string& SceneName(int index) const;
  int SceneCount() const { return static_cast<int>(sceneBuilders_.size()); }

  // ---- frame modules
  void AddPhaseHook(Phase phase, std::function<void(float dt)> hook);
  template <class M>
  M& AddModule(std::unique_ptr<M> module) {
    M& ref = *module;
    modules_.push_back(std::move(module));
    ref.Attach(*this);
    return ref;
  }
  template <class M>
  M* GetModule() const {
    for (auto& m : modules_)
      if (auto* t = dynamic_cast<M*>(m.get())) return t;
    return nullptr;
  }

  Scheduler& scheduler() { return scheduler_; }
  uint64_t frame() const;

  // ---- called by GameObject and Behaviour
  void OnComponentAttached(Component& c);
  void RefreshHierarchy(GameObject& o);
  void RefreshLive(Behaviour& b);

  // The app gained or lost the input focus: OnApplicationFocus on every live behaviour, in
  // creation order. Called by the window backend between frames, never during one.
  void BroadcastApplicationFocus(bool hasFocus);
  // The app is going to or coming back from the background, or memory is short. Going away:
  // the game loses focus first, then modules hear it (audio pauses, the renderer lets go of
  // the GPU), then the store is checkpointed. Coming back: modules hear it first (a new GL
  // context, sound again), then the game gets its focus back. Repeats of the state the app is
  // already in are ignored. Called between frames or from the input phase.
  void RaiseAppEvent(AppEvent event);
  bool inBackground() const { return appState_ != AppState::Foreground; }
  // A full-screen activity of its own covers the game (an advert), as on a phone, where the
  // game's activity pauses under it: from the next frame game time holds (Time::SetHeld),
  // timers and step routines wait, and modules hear it (sound pauses). Behaviours still get
  // their Update, with no time passing, so an outside player (the built-in one) can act.
  void SetCovered(bool covered);
  bool covered() const { return covered_; }

  // The application asked to end (quit button, driver); the main loop reads it.
  void RequestQuit() { quitRequested_ = true; }
  bool quitRequested() const { return quitRequested_; }

 private:
  struct BuildContext {
    Scene* scene;
    std::vector<Component*> pending;
  };
  struct PendingLoad {
    int index;
    std::shared_ptr<AsyncLoad> async;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<BuildContext> context;
    std::vector<std::function<void()>> slices;
    size_t nextSlice = 0;
    bool started = false;
  };

  void RunStarts();
  void EndOfFrame();
  void DestroyNow(std::vector<GameObject*>& doomed);
  void DestroyScene(Scene& scene);
  void Awaken(BuildContext& context);
  void FinishLoad(PendingLoad& load);
  void AdvanceAsync(PendingLoad& load);
  bool Queue(int index, std::shared_ptr<AsyncLoad> async);
  void CompactBehaviours();
  void CollectSubtree(GameObject& o, std::vector<GameObject*>& out);

  std::vector<std::unique_ptr<GameObject>> objects_;
  // Creation order. The flags live here, not in the behaviour, so the Update and LateUpdate
  // loops skip behaviours without touching their memory.
  struct BehaviourSlot {
    Behaviour* behaviour;  // null where one was destroyed
    bool update;           // overrides Update
    bool late;             // overrides LateUpdate
    bool ready;            // live and started: its per-frame hooks run
  };
  void SetReady(Behaviour& b);
  std::vector<BehaviourSlot> behaviours_;
  size_t deadBehaviours_ = 0;
  std::vector<Behaviour*> startQueue_;
  std::vector<GameObject*> doomedObjects_;
  std::vector<Component*> doomedComponents_;
  std::vector<BuildContext*> buildStack_;
  std::vector<Transform*> refreshStack_;  // children being walked by RefreshHierarchy

  std::unique_ptr<Scene> active_;
  std::unique_ptr<Scene> persistent_;
  std::vector<std::pair<std::string, SceneBuilder>> sceneBuilders_;
  std::optional<PendingLoad> pendingLoad_;
  std::vector<std::pair<std::string, TemplateBuilder>> templates_;

  std::vector<std::function<void(float)>> hooks_[static_cast<int>(Phase::Count)];
  std::vector<std::unique_ptr<EngineModule>> modules_;
  Scheduler scheduler_;
  bool quitRequested_ = false;
  bool covered_ = false;
  enum class AppState { Foreground, Leaving, Background, Returning };
  AppState appState_ = AppState::Foreground;
};

// Shorthands for the game code: the current engine's destroy and keep-across-loads.
inline void Destroy(GameObject& o) {
  Engine::Get().Destroy(o);
}
inline void Destroy(Component& c) {
  Engine::Get().Destroy(c);
}
inline void DontDestroyOnLoad(GameObject& o) {
  Engine::Get().DontDestroyOnLoad(o);
}

}  // namespace eng
