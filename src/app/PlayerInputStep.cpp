/*
 * Joins the player-controls check and write into one scenario step; a write that returns false
 * becomes the step's failure, with its reason.
 */
#include "app/PlayerInputStep.h"

#include "scenes/automation/PlayerInput.h"

StepKind PlayerInputStep() {
  return StepKind{"input", TextCheck(CheckPlayerInput),
                  [](StepContext& context, const nlohmann::json& value) {
                    if (WritePlayerInput(context.engine, value)) return true;
                    return context.fail("no active object tagged Player with a PlayerInputState");
                  }};
}
