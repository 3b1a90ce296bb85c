// Zelvane asset generator: writes every picture and sound of the game under outdir.
#pragma once
#include <string>
#include <vector>

namespace ag {

// Picture file names (under 画像/) and sound file names (under 音楽/) that GenerateAll writes.
std::vector<std::string> PictureFiles();
std::vector<std::string> SoundFiles();

// Writes 画像/, 音楽/ and the empty セーブデータ/ folder under outdir. Returns false and sets
// *err when a folder or file cannot be written.
bool GenerateAll(const std::string& outdir, std::string* err);

}  // namespace ag
