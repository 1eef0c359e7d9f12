/*
 * Each frame, hides the line while the consent popup is active without a stored answer and shows
 * it otherwise, calling SetActive only on a change.
 */
#include "flow/LoadingLine.h"

#include "platform/PlayerPrefs.h"

void LoadingLine::Update() {
  eng::GameObject* text = line.Get();
  if (!text) return;
  const eng::GameObject* popup = consentPopup.Get();
  const bool waitingForAnswer =
      popup && popup->activeInHierarchy() && !eng::PlayerPrefs::HasKey(consentKey);
  if (text->activeSelf() == waitingForAnswer) text->SetActive(!waitingForAnswer);
}

const eng::OpTable& LoadingLine::Ops() const {
  static const eng::OpTable table;
  return table;
}
