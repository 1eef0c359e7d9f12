#include "platform/Engine.h"

#include <algorithm>
#include <cassert>
#include <charconv>
#include <unordered_set>

#include "platform/Behaviour.h"
#include "platform/EngineEvents.h"
#include "platform/Log.h"
#include "platform/PlayerPrefs.h"
#include "platform/Routine.h"
#include "platform/Time.h"

namespace eng {
namespace {

Engine* g_current = nullptr;
constexpr size_t kPrefetch = 8;
const std::string kNoName;

}  // namespace

Transform* FindAmong(const std::vector<Transform*>& list, std::string_view segment);
GameObject* FindAmong(const std::vector<GameObject*>& list, std::string_view segment);

Engine::Engine() {
  assert(!g_current && "only one Engine may exist at a time");
  g_current = this;
  Time::Reset();
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
  objects_.reserve(1024);
  behaviours_.reserve(1024);
  startQueue_.reserve(256);
  doomedObjects_.reserve(256);
  // Children of every level of the deepest activation walk: a monster with its ragdoll.
  refreshStack_.reserve(1024);
  // Game routines' frames are a few hundred bytes.
  Routine::Prewarm(512);
}

Engine::~Engine() {
  // Tear down like a scene unload so OnDisable/OnDestroy run and handles read as absent.
  if (active_) DestroyScene(*active_);
  DestroyScene(*persistent_);
  while (!modules_.empty()) modules_.pop_back();
  g_current = nullptr;
}

Engine& Engine::Get() {
  assert(g_current && "no Engine exists");
  return *g_current;
}

Engine* Engine::Current() {
  return g_current;
}

uint64_t Engine::frame() const {
  return Time::frameCount();
}

// ---- objects -----------------------------------------------------------------------------

GameObject& Engine::CreateObject(std::string_view name, GameObject* parent) {
  Scene* scene =
      parent ? parent->scene() : (!buildStack_.empty() ? buildStack_.back()->scene : active_.get());
  if (!scene) {
    // Before any scene has loaded, objects go into an unnamed start-up scene. A template built
    // then has no scene in its context: its second root must join the first, not replace the
    // scene under it.
    if (!active_) active_ = std::make_unique<Scene>("", -1);
    scene = active_.get();
  }
  objects_.push_back(std::unique_ptr<GameObject>(new GameObject(name, scene)));
  GameObject& o = *objects_.back();
  if (parent) {
    o.transform_.parent_ = &parent->transform_;
    parent->transform_.children_.push_back(&o.transform_);
    o.activeInHierarchy_ = parent->activeInHierarchy_;
  } else {
    scene->AddRoot(&o);
  }
  return o;
}

void Engine::OnComponentAttached(Component& c) {
  if (auto* b = dynamic_cast<Behaviour*>(&c)) {
    b->updateSlot_ = behaviours_.size();
    behaviours_.push_back({b, b->hasUpdate_, b->hasLateUpdate_, false});
  }
  if (!buildStack_.empty()) {
    buildStack_.back()->pending.push_back(&c);
    return;
  }
  BuildContext now{nullptr, {&c}};
  Awaken(now);
}

void Engine::Awaken(BuildContext& context) {
  // Index loop: Awake may add components, which then awaken at once (no context is open).
  for (size_t i = 0; i < context.pending.size(); ++i) {
    Component* c = context.pending[i];
    if (c->destroyPending_) continue;
    c->awoken_ = true;
    c->Awake();
    if (auto* b = dynamic_cast<Behaviour*>(c)) {
      startQueue_.push_back(b);
      RefreshLive(*b);
    }
  }
  context.pending.clear();
}

void Engine::RefreshLive(Behaviour& b) {
  bool want = b.awoken_ && b.enabled_ && b.owner_->activeInHierarchy_ && !b.destroyPending_;
  if (want == b.live_) return;
  b.live_ = want;
  SetReady(b);
  if (want)
    b.OnEnable();
  else
    b.OnDisable();
}

void Engine::SetReady(Behaviour& b) {
  BehaviourSlot& slot = behaviours_[b.updateSlot_];
  if (slot.behaviour == &b) slot.ready = b.live_ && b.started_;
}

void Engine::RefreshHierarchy(GameObject& o) {
  GameObject* p = o.parent();
  bool want = o.activeSelf_ && (!p || p->activeInHierarchy_);
  if (want == o.activeInHierarchy_) return;
  o.activeInHierarchy_ = want;
  for (auto& c : o.components_) {
    if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
      if (!want) scheduler_.StopRoutines(*b);
      RefreshLive(*b);
    }
  }
  // Walk a copy: an OnEnable/OnDisable may reparent children meanwhile. The copies of every
  // level share one stack, so activating objects in steady state allocates nothing. Indices,
  // not iterators: the nested walks may grow the stack.
  const size_t base = refreshStack_.size();
  const auto& children = o.transform_.children_;
  refreshStack_.insert(refreshStack_.end(), children.begin(), children.end());
  const size_t end = refreshStack_.size();
  for (size_t i = base; i < end; ++i) RefreshHierarchy(refreshStack_[i]->gameObject());
  refreshStack_.resize(base);
}

void Engine::Destroy(GameObject& o) {
  if (o.destroyPending_) return;
  o.destroyPending_ = true;
  doomedObjects_.push_back(&o);
}

void Engine::Destroy(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  doomedComponents_.push_back(&c);
}

void Engine::DontDestroyOnLoad(GameObject& o) {
  if (o.parent()) {
    Log::Warning("Object '" + o.Path() + "': only root objects can be kept across scene loads");
    return;
  }
  if (o.scene_ == persistent_.get()) return;
  if (o.scene_) o.scene_->RemoveRoot(&o);
  o.SetSceneRecursive(persistent_.get());
  persistent_->AddRoot(&o);
}

void Engine::CollectSubtree(GameObject& o, std::vector<GameObject*>& out) {
  out.push_back(&o);
  for (Transform* t : o.transform_.children_) CollectSubtree(t->gameObject(), out);
}

void Engine::DestroyNow(std::vector<GameObject*>& doomed) {
  // Callbacks first, for the whole set, so an OnDestroy can still read its neighbours.
  for (GameObject* o : doomed) {
    o->destroyPending_ = true;
    for (auto& c : o->components_) {
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        scheduler_.StopRoutines(*b);
        if (b->live_) {
          b->live_ = false;
          SetReady(*b);
          b->OnDisable();
        }
      }
    }
  }
  for (GameObject* o : doomed)
    for (auto& c : o->components_)
      if (c->awoken_) c->OnDestroy();
  // Unlinking is linear in the set: a scene of tens of thousands of objects (a long level list)
  // must not take seconds to unload. Each parent and scene outside the set is swept once.
  std::unordered_set<const GameObject*> dying(doomed.begin(), doomed.end());
  std::vector<Transform*> parents;
  std::vector<Scene*> scenes;
  bool behaviourDied = false;
  for (GameObject* o : doomed) {
    for (auto& c : o->components_) {
      c->destroyPending_ = true;
      if (auto* b = dynamic_cast<Behaviour*>(c.get())) {
        behaviours_[b->updateSlot_] = {nullptr, false, false, false};
        ++deadBehaviours_;
        behaviourDied = true;
      }
    }
    if (Transform* p = o->transform_.parent_) {
      if (!dying.contains(&p->gameObject())) parents.push_back(p);
    } else if (o->scene_) {
      scenes.push_back(o->scene_);
    }
    o->transform_.children_.clear();
  }
  if (behaviourDied) {
    // Every behaviour still queued is alive, so its flag can be read; the dead ones go now.
    for (Behaviour*& b : startQueue_)
      if (b && b->destroyPending_) b = nullptr;
  }
  auto sweep = [](auto& list) {
    std::sort(list.begin(), list.end());
    list.erase(std::unique(list.begin(), list.end()), list.end());
  };
  sweep(parents);
  for (Transform* p : parents)
    std::erase_if(p->children_, [&](Transform* t) { return dying.contains(&t->gameObject()); });
  sweep(scenes);
  for (Scene* s : scenes)
    std::erase_if(s->roots_, [&](GameObject* r) { return dying.contains(r); });
  auto gone = [](const std::unique_ptr<GameObject>& p) { return p->destroyPending_; };
  objects_.erase(std::remove_if(objects_.begin(), objects_.end(), gone), objects_.end());
}

void Engine::DestroyScene(Scene& scene) {
  std::vector<GameObject*> doomed;
  for (GameObject* root : scene.roots()) CollectSubtree(*root, doomed);
  // Requests made for objects of this scene are settled by this unload.
  const std::unordered_set<const GameObject*> inScene(doomed.begin(), doomed.end());
  std::erase_if(doomedObjects_, [&](GameObject* o) { return inScene.contains(o); });
  DestroyNow(doomed);
  // Compaction waits for the end of the frame: an Update loop may be walking the list now.
}

GameObject* Engine::Find(std::string_view path) const {
  size_t slash = path.find('/');
  std::string_view sceneName = path.substr(0, slash);
  Scene* scene = nullptr;
  if (sceneName == persistent_->name())
    scene = persistent_.get();
  else if (active_ && sceneName == active_->name())
    scene = active_.get();
  if (!scene || slash == std::string_view::npos) return nullptr;
  std::string_view rest = path.substr(slash + 1);
  size_t next = rest.find('/');
  // Straight over the scene's roots: a lookup allocates nothing, so callers may poll.
  GameObject* root = FindAmong(scene->roots(), rest.substr(0, next));
  if (!root) return nullptr;
  if (next == std::string_view::npos) return root;
  return root->FindChild(rest.substr(next + 1));
}

GameObject* Engine::FindByName(std::string_view name) const {
  for (auto& o : objects_)
    if (o->name_ == name && o->activeInHierarchy_ && !o->destroyPending_) return o.get();
  return nullptr;
}

std::vector<GameObject*> Engine::FindWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  for (auto& o : objects_)
    if (o->tag_ == tag && o->activeInHierarchy_ && !o->destroyPending_) out.push_back(o.get());
  return out;
}

std::vector<Scene*> Engine::LoadedScenes() const {
  std::vector<Scene*> out;
  if (active_) out.push_back(active_.get());
  out.push_back(persistent_.get());
  return out;
}

// ---- templates ---------------------------------------------------------------------------

void Engine::RegisterTemplate(std::string_view name, TemplateBuilder builder) {
  for (auto& [n, b] : templates_) {
    if (n == name) {
      b = std::move(builder);
      return;
    }
  }
  templates_.emplace_back(std::string(name), std::move(builder));
}

bool Engine::HasTemplate(std::string_view name) const {
  return std::any_of(templates_.begin(), templates_.end(),
                     [&](const auto& t) { return t.first == name; });
}

GameObject* Engine::Instantiate(std::string_view name, const glm::vec3& position,
                                const glm::quat& rotation, GameObject* parent) {
  const TemplateBuilder* builder = nullptr;
  for (auto& [n, b] : templates_)
    if (n == name) builder = &b;
  if (!builder) {
    Log::Warning("Instantiate: no template named '" + std::string(name) + "'");
    return nullptr;
  }
  BuildContext context{parent ? parent->scene() : active_.get(), {}};
  buildStack_.push_back(&context);
  GameObject& root = (*builder)();
  buildStack_.pop_back();
  if (parent) root.transform_.SetParent(&parent->transform_, false);
  root.transform_.SetPosition(position);
  root.transform_.SetRotation(rotation);
  Awaken(context);
  return &root;
}

// ---- scenes ------------------------------------------------------------------------------

void Engine::RegisterScene(int index, std::string_view name, SceneBuilder builder) {
  assert(index >= 0 && "scene build indices start at 0");
  if (sceneBuilders_.size() <= static_cast<size_t>(index))
    sceneBuilders_.resize(static_cast<size_t>(index) + 1);
  sceneBuilders_[static_cast<size_t>(index)] = {std::string(name), std::move(builder)};
}

std::optional<int> Engine::SceneIndexOf(std::string_view nameOrIndex) const {
  for (size_t i = 0; i < sceneBuilders_.size(); ++i)
    if (sceneBuilders_[i].first == nameOrIndex && sceneBuilders_[i].second)
      return static_cast<int>(i);
  int n = -1;
  auto [p, ec] = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), n);
  if (ec == std::errc() && p == nameOrIndex.data() + nameOrIndex.size() && n >= 0 &&
      static_cast<size_t>(n) < sceneBuilders_.size() &&
      sceneBuilders_[static_cast<size_t>(n)].second)
    return n;
  return std::nullopt;
}

const std::string& Engine::SceneName(int index) const {
  if (index < 0 || static_cast<size_t>(index) >= sceneBuilders_.size()) return kNoName;
  return sceneBuilders_[static_cast<size_t>(index)].first;
}

bool Engine::Queue(int index, std::shared_ptr<AsyncLoad> async) {
  if (index < 0 || static_cast<size_t>(index) >= sceneBuilders_.size() ||
      !sceneBuilders_[static_cast<size_t>(index)].second) {
    Log::Error("Scene " + std::to_string(index) + " is not in the build list");
    return false;
  }
  if (pendingLoad_ && pendingLoad_->scene) DestroyScene(*pendingLoad_->scene);
  // Not emplace(): clang judges PendingLoad, whose members have initialisers, not default
  // constructible inside the class that declares it.
  pendingLoad_ = PendingLoad{};
  pendingLoad_->index = index;
  pendingLoad_->async = std::move(async);
  return true;
}

bool Engine::LoadScene(std::string_view name) {
  auto index = SceneIndexOf(name);
  if (!index) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
    return false;
  }
  return Queue(*index, nullptr);
}

bool Engine::LoadScene(int index) {
  return Queue(index, nullptr);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(std::string_view name) {
  auto index = SceneIndexOf(name);
  if (!index) {
    Log::Error("Scene '" + std::string(name) + "' couldn't be loaded: it is not in the build list");
    return nullptr;
  }
  return LoadSceneAsync(*index);
}

std::shared_ptr<AsyncLoad> Engine::LoadSceneAsync(int index) {
  auto async = std::make_shared<AsyncLoad>();
  if (!Queue(index, async)) return nullptr;
  return async;
}

bool Engine::LoadSceneNow(int index) {
  if (!Queue(index, nullptr)) return false;
  // Take the load out first: an Awake of the new scene may queue the next scene, which must
  // neither free this load while it runs nor be dropped when it ends.
  PendingLoad load = std::move(*pendingLoad_);
  pendingLoad_.reset();
  FinishLoad(load);
  return true;
}

void Engine::AdvanceAsync(PendingLoad& load) {
  // Slice 0 is the builder itself; it may add more slices, run one per frame after it.
  auto& [name, builder] = sceneBuilders_[static_cast<size_t>(load.index)];
  if (!load.started) {
    load.started = true;
    load.scene = std::make_unique<Scene>(name, load.index);
    load.context = std::make_unique<BuildContext>(BuildContext{load.scene.get(), {}});
    SceneBuild build(*load.scene);
    buildStack_.push_back(load.context.get());
    builder(build);
    buildStack_.pop_back();
    load.slices = std::move(build.slices_);
  } else if (load.nextSlice < load.slices.size()) {
    buildStack_.push_back(load.context.get());
    load.slices[load.nextSlice++]();
    buildStack_.pop_back();
  }
  float total = 1.0f + static_cast<float>(load.slices.size());
  float done = 1.0f + static_cast<float>(load.nextSlice);
  load.async->progress = 0.9f * done / total;
}

void Engine::FinishLoad(PendingLoad& load) {
  if (!load.started) {
    auto& [name, builder] = sceneBuilders_[static_cast<size_t>(load.index)];
    load.started = true;
    load.scene = std::make_unique<Scene>(name, load.index);
    load.context = std::make_unique<BuildContext>(BuildContext{load.scene.get(), {}});
    SceneBuild build(*load.scene);
    buildStack_.push_back(load.context.get());
    builder(build);
    load.slices = std::move(build.slices_);
    buildStack_.pop_back();
  }
  buildStack_.push_back(load.context.get());
  while (load.nextSlice < load.slices.size()) load.slices[load.nextSlice++]();
  buildStack_.pop_back();

  if (active_) {
    // Objects of the old scene are gone before the new scene's objects wake up.
    std::unique_ptr<Scene> old = std::move(active_);
    DestroyScene(*old);
  }
  active_ = std::move(load.scene);
  Awaken(*load.context);
  if (load.async) {
    load.async->progress = 1.0f;
    load.async->isDone = true;
  }
  EngineEvents::SceneActive(*active_);
}

// ---- the frame ---------------------------------------------------------------------------

void Engine::AddPhaseHook(Phase phase, std::function<void(float)> hook) {
  hooks_[static_cast<int>(phase)].push_back(std::move(hook));
}

void Engine::RunStarts() {
  if (startQueue_.empty()) return;
  // Behaviours created by a Start wait for the next frame, like any other new behaviour.
  const size_t count = startQueue_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = startQueue_[i];
    if (!b || !b->live_ || b->started_) continue;
    b->started_ = true;
    SetReady(*b);
    startQueue_[i] = nullptr;
    b->Start();
  }
  std::erase_if(startQueue_, [](Behaviour* b) { return !b || b->started_; });
}

void Engine::Frame(float frameSeconds) {
  Time::BeginFrame(frameSeconds);
  const float dt = Time::deltaTime();
  auto run = [&](Phase p) {
    for (auto& h : hooks_[static_cast<int>(p)]) h(dt);
  };

  run(Phase::Input);
  RunStarts();
  run(Phase::Physics);
  // Behaviours added during Update start next frame; the count taken here keeps them out.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    // Behaviours sit apart in memory (each beside its object); fetching a few ahead hides the
    // cache miss of the call that reads the vtable.
    if (i + kPrefetch < count) __builtin_prefetch(behaviours_[i + kPrefetch].behaviour);
    const BehaviourSlot& slot = behaviours_[i];
    if (slot.update && slot.ready) slot.behaviour->Update();
  }
  run(Phase::Animation);
  // Under a covering activity nothing of the game's time passes, and a routine that waits a
  // frame is part of that time too.
  if (!Time::held()) scheduler_.Run(Time::time(), Time::frameCount());
  const size_t lateCount = behaviours_.size();
  for (size_t i = 0; i < lateCount; ++i) {
    const BehaviourSlot& slot = behaviours_[i];
    if (slot.late && slot.ready) slot.behaviour->LateUpdate();
  }
  run(Phase::Tweens);
  EndOfFrame();
  run(Phase::Render);
}

void Engine::SetCovered(bool covered) {
  if (covered == covered_) return;
  covered_ = covered;
  Time::SetHeld(covered);
  Log::Debug(covered ? "Engine: covered" : "Engine: uncovered");
  for (auto& m : modules_) m->OnCovered(covered);
}

void Engine::BroadcastApplicationFocus(bool hasFocus) {
  // Index loop over the count taken now: a handler may create behaviours, which hear nothing.
  const size_t count = behaviours_.size();
  for (size_t i = 0; i < count; ++i) {
    Behaviour* b = behaviours_[i].behaviour;
    if (b && b->live_ && !b->destroyPending()) b->OnApplicationFocus(hasFocus);
  }
}

void Engine::RaiseAppEvent(AppEvent event) {
  // SDL may skip a step (no will-enter on some devices) or repeat one; every module below is
  // told each step once and in order.
  switch (event) {
    case AppEvent::WillEnterBackground:
      if (appState_ != AppState::Foreground) return;
      appState_ = AppState::Leaving;
      break;
    case AppEvent::DidEnterBackground:
      if (appState_ == AppState::Background) return;
      if (appState_ == AppState::Foreground) RaiseAppEvent(AppEvent::WillEnterBackground);
      appState_ = AppState::Background;
      break;
    case AppEvent::WillEnterForeground:
      if (appState_ == AppState::Foreground || appState_ == AppState::Returning) return;
      appState_ = AppState::Returning;
      break;
    case AppEvent::DidEnterForeground:
      if (appState_ == AppState::Foreground) return;
      if (appState_ == AppState::Background) RaiseAppEvent(AppEvent::WillEnterForeground);
      appState_ = AppState::Foreground;
      break;
    case AppEvent::LowMemory:
      break;
  }
  Log::Info(std::string("Engine: ") + AppEventName(event));
  if (event == AppEvent::WillEnterBackground) BroadcastApplicationFocus(false);
  if (event == AppEvent::WillEnterBackground || event == AppEvent::DidEnterBackground) {
    // Last added first: the renderer lets go of the GPU before the modules it draws for.
    for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->OnAppEvent(event);
  } else {
    for (auto& m : modules_) m->OnAppEvent(event);
  }
  // The system may end a background app without another word: what was written must be
  // durable by then.
  if (event == AppEvent::WillEnterBackground || event == AppEvent::LowMemory) PlayerPrefs::Save();
  if (event == AppEvent::DidEnterForeground) BroadcastApplicationFocus(true);
}

void Engine::EndOfFrame() {
  if (!doomedComponents_.empty()) {
    auto comps = std::move(doomedComponents_);
    doomedComponents_.clear();
    for (Component* c : comps) {
      if (auto* b = dynamic_cast<Behaviour*>(c)) {
        scheduler_.StopRoutines(*b);
        if (b->live_) {
          b->live_ = false;
          SetReady(*b);
          b->OnDisable();
        }
        behaviours_[b->updateSlot_] = {nullptr, false, false, false};
        ++deadBehaviours_;
        std::replace(startQueue_.begin(), startQueue_.end(), b, static_cast<Behaviour*>(nullptr));
      }
      if (c->awoken_) c->OnDestroy();
      auto& list = c->owner_->components_;
      std::erase_if(list, [c](const std::unique_ptr<Component>& p) { return p.get() == c; });
    }
  }
  while (!doomedObjects_.empty()) {
    // OnDestroy may destroy more objects; those go in the next round of this loop.
    auto roots = std::move(doomedObjects_);
    doomedObjects_.clear();
    std::vector<GameObject*> doomed;
    // A path costs a walk over the siblings: only made when someone (the trace) listens.
    const bool announce = EngineEvents::HasListeners();
    for (GameObject* o : roots) {
      if (announce) EngineEvents::Destroyed(o->Path());
      CollectSubtree(*o, doomed);
    }
    DestroyNow(doomed);
  }
  if (pendingLoad_) {
    if (pendingLoad_->async) {
      PendingLoad& load = *pendingLoad_;
      if (!load.started || load.nextSlice < load.slices.size()) {
        AdvanceAsync(load);
        if (deadBehaviours_ > 64 && deadBehaviours_ * 4 > behaviours_.size()) CompactBehaviours();
        return;
      }
    }
    PendingLoad load = std::move(*pendingLoad_);
    pendingLoad_.reset();
    FinishLoad(load);
  }
  if (deadBehaviours_ > 64 && deadBehaviours_ * 4 > behaviours_.size()) CompactBehaviours();
}

void Engine::CompactBehaviours() {
  std::erase_if(behaviours_, [](const BehaviourSlot& s) { return !s.behaviour; });
  for (size_t i = 0; i < behaviours_.size(); ++i) behaviours_[i].behaviour->updateSlot_ = i;
  deadBehaviours_ = 0;
}

}  // namespace eng
