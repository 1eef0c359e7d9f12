/*
 * Keeps copies in two lists: Awake fills FreeObj, GetObj moves a copy to UsedObj, and returnObj
 * moves it back.
 */
#include "fx/Poolering.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

void Poolering::Awake() {
  FreeObj.clear();
  UsedObj.clear();
  for (int i = 0; i < poolsize; ++i) GenerateNewObj();
}

void Poolering::GenerateNewObj() {
  eng::GameObject* copy = eng::Engine::Get().Instantiate(
      Prefab, transform().position(), glm::quat(1.0f, 0.0f, 0.0f, 0.0f), &gameObject());
  if (!copy) return;  // Instantiate has already warned about the unknown template
  copy->SetActive(false);
  FreeObj.emplace_back(copy);
}

eng::GameObject* Poolering::GetObj() {
  // A free copy destroyed by someone else is a dead handle; it is skipped, never handed out.
  while (!FreeObj.empty() && !FreeObj.back()) FreeObj.pop_back();
  if (FreeObj.empty()) {
    if (!expandable) return nullptr;
    // GenerateNewObj reports nothing to its caller; a list still empty afterwards is the only sign
    // that no copy was made.
    GenerateNewObj();
    if (FreeObj.empty()) return nullptr;
  }
  eng::Ref<eng::GameObject> copy = FreeObj.back();
  // Last in, first out: of copies A, B and C made in Awake, C goes out first, and goes out again
  // next if it is returned before another request.
  FreeObj.pop_back();
  UsedObj.push_back(copy);
  return copy.Get();
}

void Poolering::returnObj(eng::GameObject& obj) {
  obj.SetActive(false);
  eng::Ref<eng::GameObject> ref(&obj);
  auto it = std::find(UsedObj.begin(), UsedObj.end(), ref);
  if (it != UsedObj.end()) UsedObj.erase(it);
  FreeObj.push_back(ref);
}

const eng::OpTable& Poolering::Ops() const {
  static const eng::OpTable table{
      eng::Op<&Poolering::GetObj>("GetObj"),
      eng::Op<&Poolering::returnObj>("returnObj"),
      eng::Op<&Poolering::GenerateNewObj>("GenerateNewObj"),
  };
  return table;
}
