// A free-list pool of one template with an optional growth switch. Copies live under the pool's
// own object, switched off while free; the caller switches a handed-out copy on.
#pragma once

#include <string>
#include <vector>

#include "platform/Behaviour.h"
#include "platform/Ref.h"

namespace eng {
class GameObject;
}

class Poolering : public eng::Behaviour {
  ENG_COMPONENT(Poolering)

 public:
  // Makes poolsize free copies (none when it is 0 or less).
  void Awake() override;

  // The last free copy, still switched off; when none is free, a new one if expandable, else
  // null.
  eng::GameObject* GetObj();
  // Switches `obj` off and makes it free again.
  void returnObj(eng::GameObject& obj);
  // Makes one more free copy.
  void GenerateNewObj();

  int poolsize = 0;         // copies made at creation
  bool expandable = false;  // an empty pool may make a further copy
  std::string Prefab;       // name of the template the copies are made from

  std::vector<eng::Ref<eng::GameObject>> UsedObj;  // handed out
  std::vector<eng::Ref<eng::GameObject>> FreeObj;  // available; the last is handed out first
};
