// Builds a hidden loading panel (bar and percentage) on top of a canvas, for the controls that
// change scenes behind it.
#pragma once

#include "platform/GameObject.h"

class Loading;

Loading& BuildLoadingPanel(eng::GameObject& canvas);
