/*
 * Start sets a timer by name, and the name must match the Expire entry in Ops to be found.
 */
#include "fx/SelfDestruct.h"

#include "platform/Engine.h"
#include "platform/GameObject.h"

void SelfDestruct::Start() {
  if (selfdestruct_in != 0.0f) Invoke("Expire", selfdestruct_in);
}

void SelfDestruct::Expire() {
  eng::Destroy(gameObject());
}

const eng::OpTable& SelfDestruct::Ops() const {
  static const eng::OpTable table{eng::Op<&SelfDestruct::Expire>("Expire")};
  return table;
}
