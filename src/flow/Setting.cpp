/*
 * Reads the stored quality whenever it is enabled and highlights the matching image, without
 * writing anything back.
 */
#include "flow/Setting.h"

#include "core/Constants.h"
#include "flow/QualitySettings.h"
#include "platform/GameObject.h"

void Setting::OnEnable() {
  quality_settings::Highlight(
      btns, quality_settings::Nearest(Constants::Quality(), gameObject().Path() + " (Setting)"));
}

ENG_NO_OPS(Setting)
