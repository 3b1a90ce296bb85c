// SPDX-License-Identifier: GPL-3.0-or-later
// Shared helpers of the kit tests: a headless kit per test and tiny fixture files.
#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/kit.h"
#include "platform/kit_testing.h"

// Starts the kit headless before each test and ends it after; files go to a fresh temp dir.
class HeadlessKit : public ::testing::Test {
 protected:
  void SetUp() override {
    KitSetHeadless(headless_);
    KitSetFlipHook(nullptr, nullptr);
    KitSetHangHook(nullptr, nullptr, 0);
    ASSERT_EQ(KitStart(), 0);
    dir_ = std::filesystem::temp_directory_path() /
           ("zelvane_kit_" + std::to_string(getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override {
    KitEnd();
    std::filesystem::remove_all(dir_);
  }
  std::string Path(const std::string& name) const { return (dir_ / name).string(); }

  // A picture from a function of (x, y) -> 0xAARRGGBB, written as PNG.
  template <class F>
  std::string WritePng(const std::string& name, int w, int h, F pixel) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch);
      for (int x = 0; x < w; ++x) row[x] = pixel(x, y);
    }
    std::string path = Path(name);
    EXPECT_EQ(IMG_SavePNG(s, path.c_str()), 0);
    SDL_FreeSurface(s);
    return path;
  }

  // A 16-bit mono PCM WAV of `samples` samples at 44.1 kHz.
  std::string WriteWav(const std::string& name, int samples) {
    std::vector<uint8_t> b;
    auto u32 = [&](uint32_t v) {
      for (int i = 0; i < 4; ++i) b.push_back(uint8_t(v >> (8 * i)));
    };
    auto u16 = [&](uint16_t v) {
      b.push_back(uint8_t(v));
      b.push_back(uint8_t(v >> 8));
    };
    auto tag = [&](const char* t) { b.insert(b.end(), t, t + 4); };
    tag("RIFF"), u32(36 + 2 * samples), tag("WAVE");
    tag("fmt "), u32(16), u16(1), u16(1), u32(44100), u32(88200), u16(2), u16(16);
    tag("data"), u32(2 * samples);
    for (int i = 0; i < samples; ++i) u16(uint16_t(int16_t((i % 100) * 100 - 5000)));
    return WriteBytes(name, b);
  }

  std::string WriteBytes(const std::string& name, const std::vector<uint8_t>& bytes) {
    std::string path = Path(name);
    FILE* f = std::fopen(path.c_str(), "wb");
    if (!bytes.empty()) std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return path;
  }

 protected:
  int headless_ = 1;  // a window instead, for a fixture that sets it to 0

 private:
  std::filesystem::path dir_;
};
