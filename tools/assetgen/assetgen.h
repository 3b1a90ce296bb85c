// SPDX-License-Identifier: GPL-3.0-or-later
// Zelvane asset generator: writes every picture and sound of the game under outdir.
#pragma once
#include <string>
#include <vector>

#include "image.h"

namespace ag {

// Picture file names (under 画像/) and sound file names (under 音楽/) that GenerateAll writes.
std::vector<std::string> PictureFiles();
std::vector<std::string> SoundFiles();

// Writes 画像/, 音楽/ and the empty セーブデータ/ folder under outdir. Returns false and sets
// *err when a folder or file cannot be written.
bool GenerateAll(const std::string& outdir, std::string* err);

// The sizes of the desktop icon, in pixels.
constexpr int kDesktopIconSizes[] = {32, 64, 128, 256};
// The game's icon for the desktop at size x size (a whole multiple of 32): the window icon
// with every pixel enlarged, as the pixel art is meant to look.
Image DesktopIcon(int size);
// Writes outdir/NxN/apps/zelvane.png for every size (the hicolor theme's layout).
bool WriteDesktopIcons(const std::string& outdir, std::string* err);

}  // namespace ag
