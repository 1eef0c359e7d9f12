// Saves a numbered screenshot (screenshot1.png, screenshot2.png, ...) into the data folder's
// screenshots/ folder when Return is pressed, never overwriting one that is already there.
#pragma once

#include "platform/Behaviour.h"

class TakeScreenshot : public eng::Behaviour {
  ENG_COMPONENT(TakeScreenshot)

 public:
  // On the frame Return goes down: the next free number, then the capture of that frame once
  // it is shown. A headless run has no frame to capture; it says so once and ignores the key.
  void Update() override;

 private:
  int screenshotCount = 0;  // the last number tried
  bool warnedNoFrame_ = false;
};
