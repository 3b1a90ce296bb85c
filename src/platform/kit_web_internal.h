// SPDX-License-Identifier: GPL-3.0-or-later
// Shared state of the browser backend of the kit (kit_web_*.cpp); the SDL backend's
// counterpart is kit_internal.h. Only these files include emscripten's headers.
#pragma once

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"

namespace kit {

constexpr int kScreenW = KIT_SCREEN_WIDTH;
constexpr int kScreenH = KIT_SCREEN_HEIGHT;
constexpr int kFps = 60;

// The sound names or texts of one frame in one buffer, as the desktop keeps them.
class FrameStrings {
 public:
  void Reserve(size_t chars, size_t count) {
    chars_.reserve(chars);
    starts_.reserve(count);
  }
  void Clear() {
    chars_.clear();
    starts_.clear();
  }
  void Add(const char* text) {
    starts_.push_back(chars_.size());
    chars_.append(text);
    chars_.push_back('\0');
  }
  int Count() const { return static_cast<int>(starts_.size()); }
  const char* At(int i) const {
    return i >= 0 && i < Count() ? chars_.data() + starts_[static_cast<size_t>(i)] : "";
  }

 private:
  std::string chars_;
  std::vector<size_t> starts_;
};

struct WebKitState {
  std::string caption;
  bool windowed = true;
  int window_scale = 0;
  int game_speed = 100;  // KitSetGameSpeed, percent
  KitPathResolver resolver = nullptr;
  bool headless = false;
  bool seed_set = false;
  uint32_t seed = 20240601u;
  KitFlipHook flip_hook = nullptr;
  void* flip_user = nullptr;
  KitHangHook hang_hook = nullptr;
  void* hang_user = nullptr;
  int hang_limit = 0;

  bool started = false;
  bool closed = false;
  int frame = 0;
  int calls_without_flip = 0;
  KitInput input{};        // headless or scripted: what the script holds
  KitInput frame_input{};  // what every read of the current frame sees
  unsigned char frame_keys_without_pads[256] = {};
  bool scripted = false;
  bool frame_log = false;
  std::mt19937 rng;
  FrameStrings frame_sounds;
  FrameStrings frame_texts;
  std::vector<KitImageDraw> frame_images;
  uint32_t back[kScreenW * kScreenH];  // the back buffer, 0xAARRGGBB
};

extern WebKitState g;

// The path to open for a name the game passes; empty when the resolver gives none.
std::string FilePath(const char* name);

// kit_web_draw.cpp
void DrawStart();
// A picture the page decoded, as RGBA bytes; false when the page has none by that name.
bool ReadPictureRgba(const char* name, int* w, int* h, std::vector<uint8_t>* rgba);
void DrawEnd();
void Present();  // the back buffer to the page's canvas, with the pad's pointer on top
// Blends a w x h mask of the text atlas: value `level` of the mask in `color`.
void BlendMask(int x, int y, const uint8_t* mask, int stride, int w, int h, uint8_t level,
               uint32_t color);
// kit_web_text.cpp
void TextStart();
void TextEnd();
// kit_web_sound.cpp
void SoundStart();
void SoundEnd();
void SoundAdvanceFrame();
void SoundSetPaused(bool paused);
// kit_web_input.cpp
void InputStart();
void SampleInput();
void InputBindingsChanged();
void PadStart();
void PadEnd();
void PadPump();
void PadSyncVirtual();
bool PadPointer(int* x, int* y);
bool PadOwnsPointer();

}  // namespace kit
