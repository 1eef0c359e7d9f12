// A sound the game can play: its name (the clip registry field, which the trace shows), the file
// it comes from and its length. Headless runs need only the length, so no samples are kept here;
// a mixer backend decodes the file itself from path().
#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace eng {

class AudioClip {
 public:
  AudioClip(std::string name, std::string path, float length);

  // Reads the RIFF header of a PCM or float WAV file for its length. A missing or garbled file is
  // a warning naming the file and the clip, and gives null. Game code loads through AudioClips.
  static std::shared_ptr<const AudioClip> FromWav(std::string_view name,
                                                  const std::filesystem::path& path);

  const std::string& name() const { return name_; }
  const std::string& path() const { return path_; }
  float length() const { return length_; }  // seconds

 private:
  std::string name_;
  std::string path_;
  float length_;
};

}  // namespace eng
