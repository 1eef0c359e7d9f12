// One loaded scene of the build list, or the set of objects kept across loads. A scene knows
// its root objects in creation order, which is what paths and the state document walk.
#pragma once

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace eng {

class GameObject;

class Scene {
 public:
  Scene(std::string name, int index) : name_(std::move(name)), index_(index) {}

  const std::string& name() const { return name_; }
  int buildIndex() const { return index_; }  // -1 for the kept-across-loads set
  const std::vector<GameObject*>& roots() const { return roots_; }

 private:
  friend class Engine;
  friend class GameObject;
  void AddRoot(GameObject* o) { roots_.push_back(o); }
  void RemoveRoot(GameObject* o) {
    auto it = std::find(roots_.begin(), roots_.end(), o);
    if (it != roots_.end()) roots_.erase(it);
  }

  std::string name_;
  int index_;
  std::vector<GameObject*> roots_;
};

// What a scene builder gets: it creates objects directly and may split the rest of its work
// into slices, which an asynchronous load runs one per frame.
class SceneBuild {
 public:
  explicit SceneBuild(Scene& scene) : scene_(scene) {}
  Scene& scene() const { return scene_; }
  void Slice(std::function<void()> slice) { slices_.push_back(std::move(slice)); }

 private:
  friend class Engine;
  Scene& scene_;
  std::vector<std::function<void()>> slices_;
};

using SceneBuilder = std::function<void(SceneBuild&)>;

// Progress of an asynchronous scene load, as the loading screen reads it.
struct AsyncLoad {
  float progress = 0;  // 0 to 0.9 while building, 1 once active
  bool isDone = false;
};

}  // namespace eng
