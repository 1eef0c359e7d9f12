// What a pooled object may implement to hear that the pool handed it out again. The pool looks
// for it on the object's own components only, so put it on the copy's root.
#pragma once

class IpoolFace {
 public:
  // Called by Pooler::spawnfrompool each time this copy is handed out, after it was switched on
  // and moved.
  virtual void OnObjSpawn() = 0;

 protected:
  ~IpoolFace() = default;
};
