// The tagged pool: per tag, a queue of pre-made copies of a template handed out in strict
// rotation, so short-lived effects (the jump attack's "Cracks") are never created in play.
#pragma once

#include <deque>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
}

class Pooler : public eng::Behaviour {
  ENG_COMPONENT(Pooler)

 public:
  // One pool definition, set in the scene from content.
  struct Pool {
    std::string tag;          // the pool's key; distinct across Pools
    std::string PoolPrefeab;  // name of the template the copies are made from
    int PoolCapicty = 0;      // copies made; at least 1 to be spawned from
  };

  // The newest pooler becomes the instance.
  void Awake() override;
  // Builds MyPoolDic: PoolCapicty switched-off copies per pool, at the top level of the scene.
  void Start() override;
  void OnDestroy() override;

  // Switches the front copy of `tag` on at `position`, tells its IpoolFace, and puts it at the
  // back of the queue. A tag without a pool logs a warning and returns null, queues untouched.
  eng::GameObject* spawnfrompool(std::string tag, glm::vec3 position);

  // The live pooler, or null.
  static Pooler* instance();

  std::vector<Pool> Pools;  // set in the scene

  // Built in Start. Handles, because a copy can still be destroyed by someone else.
  std::map<std::string, std::deque<eng::Ref<eng::GameObject>>, std::less<>> MyPoolDic;

 private:
  static eng::Ref<Pooler> instance_;
};
