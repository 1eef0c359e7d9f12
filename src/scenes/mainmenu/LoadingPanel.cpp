#include "scenes/mainmenu/LoadingPanel.h"

#include "flow/Loading.h"
#include "scenes/ui/UiKit.h"

namespace {

constexpr int kLoadingSortingOrder = 90;  // over the menus, below the popups

}  // namespace

Loading& BuildLoadingPanel() {
  // A root canvas of its own: Loading keeps it across the scene change it starts.
  auto& panel = ui_kit::Canvas("LoadingPanel", kLoadingSortingOrder);
  ui_kit::Fill(panel, "Backdrop", ui_kit::kBackdrop);
  ui_kit::Title(panel, "Title", "LOADING", {0, 120}, {900, 140}, 130);
  auto& loading = panel.AddComponent<Loading>();
  loading.loadingBar = &ui_kit::Bar(panel, "Bar", {0, -40}, {1100, 36}, ui_kit::kButton);
  loading.LoadingCounter = &ui_kit::Label(panel, "Counter", "0", {0, -130}, {300, 80}, 56);
  panel.SetActive(false);
  return loading;
}
