// The on-screen control layout editor: the player moves, resizes and fades replicas of the
// play controls, then saves the layout to the store, resets it to the defaults or leaves.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <glm/vec4.hpp>

#include "controls/UIButtons.h"
#include "platform/Behaviour.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ui/Slider.h"

class UICustomization : public eng::Behaviour {
  ENG_COMPONENT(UICustomization)

 public:
  // Becomes Instance(); loads the stored layout when "IsPositionChanged" is 1.
  void Awake() override;
  void OnDestroy() override;
  // The editor is the component of its own canvas, so these run whenever it opens or closes,
  // whoever opens it: the panels in `coveredPanels` that show are hidden and come back after.
  void OnEnable() override;
  void OnDisable() override;

  static UICustomization* Instance();

  void CustomizeControll();
  void ButtonSize(float value);
  void ButtonTranparency(float value);
  void SaveData();
  void ResetData();
  void Exit();
  // Writes the six entries of control arrIndex from the replica `transform`.
  void SaveDataToPrefs(eng::GameObject& transform, int arrIndex);
  // A control with a missing or non-finite entry takes its default position, scale 1 and
  // alpha 1 for that entry, so a control added after a save does not vanish at (0, 0).
  void LoadDataFromPrefs();

  // The stored key of control `index`: "2positionX", "12Transparency".
  static std::string Key(int index, std::string_view suffix);

  std::vector<UIButtons> uiButtons;             // index = control number in the keys
  eng::Ref<eng::GameObject> drageableUICanvas;  // the editor canvas with the replicas
  eng::Ref<eng::GameObject> playerControllCanvas;
  eng::Ref<eng::Slider> buttonSize;    // size of the selected replica
  eng::Ref<eng::Slider> transparency;  // alpha of the selected replica, 0..1
  int index = 0;                       // selected entry of uiButtons
  glm::vec4 color{1.0f};               // replica tint; the alpha is the working transparency
  // Panels the editor covers (the pause panel): hidden while it shows, back when it closes.
  std::vector<eng::Ref<eng::GameObject>> coveredPanels;

 private:
  // Tints every image of the replica's children 1 and up with `color`.
  void Tint(eng::RectTransform& replica) const;
  UIButtons* Selected();
  void BackClick() const;

  std::vector<eng::Ref<eng::GameObject>> hidden_;  // covered panels this opening hid

  static eng::Ref<UICustomization> instance_;
};
