// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture, sound and font, loaded once at start-up.
#pragma once

#include "core/asset_names.h"

enum SoundSlot {
  SND_BGM = 0,
  SND_CURSOR = 1,
  SND_CHOICE = 2,
  SND_CANCEL = 3,
  SND_CHANGE = 4,
  SND_JUMP = 5,
  SND_COIN = 6,
  SND_GOAL = 7,
  SND_ITEM_GET = 8,
  SND_ITEM_CANCEL = 9,
  SND_OVER = 10,
  SND_TIME_OVER = 11,
  SND_ALARM = 12,
  SND_OPTION = 13,
  SND_WARP = 14,
  SND_WARP_SET = 15,
  SND_WARP_DEL = 16,
  SND_SHOT = 17,
  SND_ENEMY_DEAD = 18,
  SND_GAME_OVER = 19,
  SND_TITLE = 20,
  SND_CLEAR = 21,
  SND_ALL_CLEAR = 22,
  SND_START = 23,
  SND_LIFE_UP = 24,
  SND_PERFECT = 25,
  SOUND_COUNT = 26,
};

extern int SoundTable[SOUND_COUNT];

struct ImageHandleSet {
  int title, chr, map, enemy, menu, config, cursol, num, over;
};
extern ImageHandleSet ImageHandles;

struct FontHandleSet {
  int large, menu, prompt, clear, congratulation, perfect, intro, game_over;
};
extern FontHandleSet FontHandles;

// Pictures, sounds and fonts; the key bindings are loaded by their own call (LoadKeyBindings).
void LoadAssets();

// Starts a sound once in the background from its beginning.
void PlaySoundOnce(int slot);

// The volumes in force, 0 (silent)..10 each: the music (the round and title tunes and the
// jingles) and the effects. Written by the launch and the options screen.
struct SoundVolumeLevels {
  int music = 10;
  int effects = 10;
};
extern SoundVolumeLevels sound_volumes;
// Sets every sound's volume from sound_volumes; the loading applies them too.
void ApplySoundVolumes();
// The kit volume (0..255) of a slot at a level: the slot's own mix scaled by the square of
// the level, so each step sounds about as big as the last; only 0 is silent.
int SoundVolumeFor(int slot, int level);
