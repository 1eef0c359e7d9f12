// Screenshots: the last presented frame as a PNG file, reported to the trace. The game's
// screenshot key and the driver's --screenshot both come here.
#pragma once

#include <filesystem>
#include <string>

namespace eng {

class FrameSource;

class ScreenCapture {
 public:
  // The renderer registers itself while it exists; null unregisters. Headless runs have none,
  // so every capture there fails with a warning.
  static void SetSource(FrameSource* source);
  // Whether a renderer is registered, so a frame may be there to capture. Callers that capture
  // on a key press ask first and stay quiet headless instead of warning at every press.
  static bool HasSource();
  // The data folder's screenshots/ folder; relative capture paths land in it.
  static void SetFolder(const std::filesystem::path& folder);
  static const std::filesystem::path& folder();

  // Writes the last presented frame to `path` (relative to folder(); the folder is created).
  // Returns false, with a warning, when there is no frame or the file cannot be written.
  static bool Capture(const std::filesystem::path& path);
  // A file named after the local time ("screenshot-20250101-120000-123.png") in folder().
  // Returns the path written, or an empty path on failure.
  static std::filesystem::path CaptureTimestamped();
};

}  // namespace eng
