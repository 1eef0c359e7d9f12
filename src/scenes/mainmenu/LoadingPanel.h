// Builds a hidden loading panel (bar and percentage) as a root canvas above the menus, for the
// controls that change scenes behind it.
#pragma once

#include "platform/GameObject.h"

class Loading;

Loading& BuildLoadingPanel();
