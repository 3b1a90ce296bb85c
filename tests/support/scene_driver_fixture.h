// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the game's scenes headless: a fresh working folder with the generated pictures and
// sounds and an empty save folder, scripted keys per frame, and what each frame drew.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "scene_keys.h"

namespace scene_driver {

// A fresh temporary folder made the working directory, with an empty セーブデータ inside;
// the previous working directory comes back and the folder is removed on destruction.
class TempWorkdir {
 public:
  TempWorkdir();
  ~TempWorkdir();
  TempWorkdir(const TempWorkdir&) = delete;
  TempWorkdir& operator=(const TempWorkdir&) = delete;
  const std::string& path() const { return path_; }
  // Links 画像 and 音楽 of the generated game folder into this one.
  void LinkAssets();

 private:
  std::string path_;
  std::string previous_;
};

// The whole file; empty when it cannot be read.
std::vector<unsigned char> ReadFileBytes(const std::filesystem::path& path);
std::string ReadFileText(const std::filesystem::path& path);

// What one flipped frame showed.
struct Frame {
  uint32_t scene;
  std::vector<std::string> texts;
  std::vector<std::string> sounds;
  bool HasText(const std::string& text) const;
  int CountSound(const std::string& file) const;
};

// Headless kit with every asset loaded, default key bindings and every game record reset
// (ResetGameState).
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  // Appends `count` frames holding exactly `keys` (scan codes); the pointer stays where it
  // was, its buttons up.
  void Hold(int count, std::initializer_list<int> keys);
  // Appends `count` frames with the pointer at (x, y) and `buttons` (bit 0 left, 1 right)
  // down, no key held.
  void Point(int count, int x, int y, int buttons);
  // Frames are scripted from frame 1; after the last one the window counts as closed.
  // Call before running a scene.
  void Arm();
  // Sounds started since the last flip, for operations called directly.
  static std::vector<std::string> PendingSounds();

  TempWorkdir workdir;
  std::vector<Frame> frames;               // frame n is frames[n - 1]
  std::function<void(int frame)> on_flip;  // extra observation after each flip

 private:
  static void FlipHook(int frame, void* user);
  static void HangHook(void* user);
  void ApplyKeys(int frame_index);

  std::vector<std::vector<int>> script_;
  struct Pointer {
    int x, y, buttons;  // x -1: where it was, buttons up
  };
  std::vector<Pointer> pointers_;
  KitInput input_{};
};

}  // namespace scene_driver
