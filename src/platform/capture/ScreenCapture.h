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
  // Returns false, with a warning, when there is no frame or the file cannot be written: the
  // renderer keeps a presented frame only while KeepFrames is on.
  static bool Capture(const std::filesystem::path& path);
  // Writes the next presented frame to `path` once it is shown (the same frame, when asked
  // before the render phase). What a key press uses: no frame has to be kept until then.
  static void CaptureNextFrame(const std::filesystem::path& path);
  // Runs that capture a frame after it was shown (--screenshot, scenario steps, tests) turn
  // this on; the renderer then copies every frame aside before presenting, which costs about
  // a present more. Off by default: a player's frames go straight to the window.
  static void KeepFrames(bool keep);

  // For the renderer: whether this frame must be kept (KeepFrames, or a capture waiting)...
  static bool FramesWanted();
  // ...and, once it is presented and kept, writes the captures that waited for it.
  static void FramePresented();
  // A file named after the local time ("screenshot-20250101-120000-123.png") in folder().
  // Returns the path written, or an empty path on failure.
  static std::filesystem::path CaptureTimestamped();
};

}  // namespace eng
