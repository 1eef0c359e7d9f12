/*
 * Writes the current language's name into a caption and remembers the Localization generation it
 * was written for.
 */
#include "flow/LanguageSetting.h"

#include "core/Languages.h"
#include "platform/Localization.h"

void LanguageSetting::OnEnable() {
  Show();
}

void LanguageSetting::LateUpdate() {
  // A change made elsewhere moves the generation on, so the caption follows it; in other frames
  // this is one comparison.
  if (shown_ != eng::Localization::Generation()) Show();
}

void LanguageSetting::NextLanguage() {
  Languages::Choose(Languages::Next());
  Show();
}

void LanguageSetting::ChooseLanguage(std::string code) {
  Languages::Choose(code);
  Show();
}

void LanguageSetting::Show() {
  shown_ = eng::Localization::Generation();
  // The name is the language's own, in every language: the one a player can read.
  if (eng::Text* t = caption.Get()) t->SetShown(Languages::CurrentName());
}

const eng::OpTable& LanguageSetting::Ops() const {
  static const eng::OpTable table{
      eng::Op<&LanguageSetting::NextLanguage>("NextLanguage"),
      eng::Op<&LanguageSetting::ChooseLanguage>("ChooseLanguage"),
  };
  return table;
}
