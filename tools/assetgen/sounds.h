// SPDX-License-Identifier: GPL-3.0-or-later
// Zelvane asset generator: every sound effect, jingle and music loop, composed in code.
#pragma once
#include <string>
#include <vector>

#include "audio.h"

namespace ag {

struct SoundAsset {
  std::string file;  // e.g. "jump.snd"
  bool ogg;          // Ogg Vorbis (music loops) or WAV
  Buffer (*make)();
};

// The game's sound slots in order, then the tutorial's page turn.
const std::vector<SoundAsset>& SoundCatalogue();

}  // namespace ag
