#include "fx/Pooler.h"

#include "fx/IpoolFace.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

eng::Ref<Pooler> Pooler::instance_;

void Pooler::Awake() {
  instance_ = this;
}

void Pooler::OnDestroy() {
  if (instance_.Get() == this) instance_ = nullptr;
}

Pooler* Pooler::instance() {
  return instance_.Get();
}

void Pooler::Start() {
  MyPoolDic.clear();
  auto& engine = eng::Engine::Get();
  for (const Pool& pool : Pools) {
    // Content refuses duplicate tags; a scene that still has one stops here, as the pools after
    // it would otherwise be built against a half-made dictionary.
    if (MyPoolDic.contains(pool.tag)) {
      eng::Log::Error(gameObject().name() + ": Pooler: the tag '" + pool.tag +
                      "' has two pools; the pools from here on are not built");
      return;
    }
    std::deque<eng::Ref<eng::GameObject>> queue;
    for (int i = 0; i < pool.PoolCapicty; ++i) {
      eng::GameObject* copy =
          engine.Instantiate(pool.PoolPrefeab, glm::vec3(0.0f), glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
      if (!copy) break;  // Instantiate has already warned about the unknown template
      copy->SetActive(false);
      queue.emplace_back(copy);
    }
    MyPoolDic.emplace(pool.tag, std::move(queue));
  }
}

eng::GameObject* Pooler::spawnfrompool(std::string tag, glm::vec3 position) {
  auto it = MyPoolDic.find(tag);
  if (it == MyPoolDic.end()) {
    eng::Log::Warning("This Key" + tag + " is not vaialable in pool Disctionary");
    return nullptr;
  }
  auto& queue = it->second;
  // A copy destroyed behind the pool's back (a scene change of its own, a stray Destroy) leaves
  // a dead handle; dropping it keeps the rotation going over the copies that remain.
  while (!queue.empty() && !queue.front()) queue.pop_front();
  if (queue.empty()) {
    eng::Log::Warning(gameObject().name() + ": Pooler: the pool '" + tag + "' has no copies");
    return nullptr;
  }
  eng::Ref<eng::GameObject> ref = queue.front();
  queue.pop_front();
  eng::GameObject& copy = *ref;
  copy.SetActive(true);
  copy.transform().SetPosition(position);
  for (const auto& component : copy.components()) {
    if (auto* face = dynamic_cast<IpoolFace*>(component.get())) {
      face->OnObjSpawn();
      break;
    }
  }
  queue.push_back(ref);
  return &copy;
}

const eng::OpTable& Pooler::Ops() const {
  static const eng::OpTable table{eng::Op<&Pooler::spawnfrompool>("spawnfrompool")};
  return table;
}
