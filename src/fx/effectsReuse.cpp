/*
 * Each spawn starts a timer that finds Destroyafter by name in Ops and hides the object until its
 * next spawn.
 */
#include "fx/effectsReuse.h"

#include "platform/GameObject.h"

void effectsReuse::OnObjSpawn() {
  Invoke("Destroyafter", kShowSeconds);
}

void effectsReuse::Destroyafter() {
  gameObject().SetActive(false);
}

const eng::OpTable& effectsReuse::Ops() const {
  static const eng::OpTable table{
      eng::Op<&effectsReuse::OnObjSpawn>("OnObjSpawn"),
      eng::Op<&effectsReuse::Destroyafter>("Destroyafter"),
  };
  return table;
}
