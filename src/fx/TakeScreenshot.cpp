/*
 * A key press picks an unused file name, then asks for the next frame to be captured under it.
 */
#include "fx/TakeScreenshot.h"

#include <filesystem>
#include <string>
#include <system_error>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/capture/ScreenCapture.h"
#include "platform/input/Input.h"

void TakeScreenshot::Update() {
  if (!eng::Input::GetKeyDown("Return")) return;
  if (!eng::ScreenCapture::HasSource()) {
    if (!warnedNoFrame_)
      eng::Log::Warning("TakeScreenshot on '" + gameObject().name() +
                        "': no rendered frame to capture (headless); Return is ignored");
    warnedNoFrame_ = true;
    return;
  }
  const std::filesystem::path& folder = eng::ScreenCapture::folder();
  std::string name;
  std::error_code ec;
  // Counting resumes from the last number tried: with files 1 and 2 present, the first press takes
  // 3 and the next begins at 4. A failed lookup counts as a free name and does not throw.
  do {
    ++screenshotCount;
    name = "screenshot" + std::to_string(screenshotCount) + ".png";
  } while (std::filesystem::exists(folder / name, ec));
  // Written once this frame is shown; the capture warns itself when the file cannot be.
  eng::ScreenCapture::CaptureNextFrame(name);
}

ENG_NO_OPS(TakeScreenshot)
