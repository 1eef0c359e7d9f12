// The Language row of both settings panels: a button that shows the language in use by its own
// name ("Deutsch") and turns to the next one at each tap, stored at once; every text on the
// screen takes the new language in the same frame.
#pragma once

#include <cstdint>
#include <string>

#include "platform/Behaviour.h"
#include "platform/Ref.h"
#include "platform/ui/Text.h"

class LanguageSetting : public eng::Behaviour {
  ENG_COMPONENT(LanguageSetting)

 public:
  void OnEnable() override;
  void LateUpdate() override;

  // The button: the next installed language, round to the first.
  void NextLanguage();
  // A language by its code ("pt-BR"); an unknown one is a warning and changes nothing.
  void ChooseLanguage(std::string code);

  eng::Ref<eng::Text> caption;  // the language's own name

 private:
  void Show();
  uint32_t shown_ = 0;  // the Localization generation the caption shows
};
