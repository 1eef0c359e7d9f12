/*
 * Turns the last frame a registered source can read back into a PNG file, either at once through
 * Capture or later through a queue. CaptureNextFrame only stores a path; whoever presents frames
 * asks FramesWanted beforehand and calls FramePresented afterwards, which runs Capture for each
 * stored path. The source, keep flag, queue and folder are process-wide and unlocked, so calls
 * must not overlap between threads.
 */
#include "platform/capture/ScreenCapture.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <system_error>
#include <vector>

#include "platform/EngineEvents.h"
#include "platform/Log.h"
#include "platform/capture/FrameSource.h"

namespace eng {
namespace {

// Borrowed, not owned: it has to be reset to null before the source is destroyed, or the next
// Capture calls through a dangling pointer.
FrameSource* g_source = nullptr;
bool g_keep = false;
std::vector<std::filesystem::path> g_pending;

// A function-local static is built on first use, so the folder can be set or read even while other
// globals are still being initialized.
std::filesystem::path& Folder() {
  static std::filesystem::path folder = "screenshots";
  return folder;
}

}  // namespace

void ScreenCapture::SetSource(FrameSource* source) {
  g_source = source;
}

bool ScreenCapture::HasSource() {
  return g_source != nullptr;
}

void ScreenCapture::SetFolder(const std::filesystem::path& folder) {
  Folder() = folder;
}

const std::filesystem::path& ScreenCapture::folder() {
  return Folder();
}

bool ScreenCapture::Capture(const std::filesystem::path& requested) {
  const std::filesystem::path path = requested.is_absolute() ? requested : Folder() / requested;
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!g_source || !g_source->ReadLastFrame(rgba, w, h)) {
    Log::Warning("ScreenCapture: no presented frame to write to '" + path.string() + "'");
    return false;
  }
  std::error_code ec;
  // The error code keeps this from throwing; a folder that could not be created shows up as a
  // failed write just below.
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  if (!stbi_write_png(path.c_str(), w, h, 4, rgba.data(), w * 4)) {
    Log::Warning("ScreenCapture: cannot write '" + path.string() + "'");
    return false;
  }
  EngineEvents::Screenshot(path.string());
  return true;
}

void ScreenCapture::CaptureNextFrame(const std::filesystem::path& path) {
  g_pending.push_back(path);
}

void ScreenCapture::KeepFrames(bool keep) {
  g_keep = keep;
}

bool ScreenCapture::FramesWanted() {
  return g_keep || !g_pending.empty();
}

void ScreenCapture::FramePresented() {
  // Moved out first: a capture that fails must not stay queued for every later frame.
  std::vector<std::filesystem::path> pending;
  // A path queued while the loop runs lands in the emptied g_pending and waits for the next frame.
  pending.swap(g_pending);
  for (const std::filesystem::path& path : pending) Capture(path);
}

std::filesystem::path ScreenCapture::CaptureTimestamped() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&t, &local);
  char name[64];
  std::strftime(name, sizeof name, "screenshot-%Y%m%d-%H%M%S", &local);
  // Adding 1000 and dropping the first digit pads the milliseconds to three places: 7 becomes
  // "1007", then "007".
  const std::filesystem::path file =
      Folder() / (std::string(name) + "-" + std::to_string(1000 + ms).substr(1) + ".png");
  return Capture(file) ? file : std::filesystem::path();
}

}  // namespace eng
