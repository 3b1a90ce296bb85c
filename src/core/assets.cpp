// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/assets.h"

#include "platform/kit.h"

int SoundTable[SOUND_COUNT];
ImageHandleSet ImageHandles;
FontHandleSet FontHandles;

// The sound files are listed in SoundSlot's order, so a slot's file is SoundFileNames[slot] and
// its path SoundPaths[slot]; checked here, where both are known.
namespace {
#define ZELVANE_SOUND_SLOT(slot, file) slot,
constexpr int kListedSlots[] = {ZELVANE_SOUND_FILES(ZELVANE_SOUND_SLOT)};
#undef ZELVANE_SOUND_SLOT
constexpr bool ListedInSlotOrder() {
  for (int i = 0; i < SOUND_COUNT; i++) {
    if (kListedSlots[i] != i) return false;
  }
  return true;
}
static_assert(sizeof kListedSlots / sizeof kListedSlots[0] == SOUND_COUNT, "one sound file a slot");
static_assert(ListedInSlotOrder(), "sound files listed in slot order");

// The order the sounds are loaded in.
constexpr int kSoundLoadOrder[SOUND_COUNT] = {0,  1,  3,  2,  5,  4,  6,  7,  8,  9,  13, 12, 10,
                                              11, 24, 15, 16, 14, 17, 18, 20, 19, 21, 22, 25, 23};
}  // namespace

void LoadAssets() {
  // In the window the title's first frame needs one picture, one sound and a font: it is shown
  // as soon as those are in, the rest follows in the frames' spare time (headless, everything
  // is loaded here, as it always was).
  KitSetLoadAhead(1);
  for (int slot : kSoundLoadOrder) SoundTable[slot] = KitLoadSound(SoundPaths[slot], 3);
  ApplySoundVolumes();

  ImageHandles.title = KitLoadImage(PicturePaths[PICTURE_TITLE]);
  ImageHandles.chr = KitLoadImage(PicturePaths[PICTURE_CHAR]);
  ImageHandles.map = KitLoadImage(PicturePaths[PICTURE_MAP]);
  ImageHandles.enemy = KitLoadImage(PicturePaths[PICTURE_ENEMY]);
  ImageHandles.menu = KitLoadImage(PicturePaths[PICTURE_MENU]);
  ImageHandles.config = KitLoadImage(PicturePaths[PICTURE_CONFIG]);
  ImageHandles.cursol = KitLoadImage(PicturePaths[PICTURE_CURSOL]);
  ImageHandles.num = KitLoadImage(PicturePaths[PICTURE_NUM]);
  ImageHandles.over = KitLoadImage(PicturePaths[PICTURE_OVER]);

  FontHandles.large = KitCreateFont(nullptr, 24, 8, KIT_FONT_EDGE);
  FontHandles.menu = KitCreateFont(nullptr, 15, 3, KIT_FONT_EDGE);
  FontHandles.prompt = KitCreateFont(nullptr, 20, 4, KIT_FONT_EDGE);
  FontHandles.clear = KitCreateFont(nullptr, 100, 4, KIT_FONT_PLAIN);
  FontHandles.congratulation = KitCreateFont(nullptr, 75, 4, KIT_FONT_PLAIN);
  FontHandles.perfect = KitCreateFont(nullptr, 120, 4, KIT_FONT_PLAIN);
  FontHandles.intro = KitCreateFont("ＭＳ ゴシック", 24, 20, KIT_FONT_EDGE);
  FontHandles.game_over = KitCreateFont("ＭＳ ゴシック", 100, 4, KIT_FONT_PLAIN);
  KitSetLoadAhead(0);
}

void PlaySoundOnce(int slot) {
  if (slot >= 0 && slot < SOUND_COUNT) KitPlaySound(SoundTable[slot], KIT_PLAY_ONCE, 1);
}

SoundVolumeLevels sound_volumes;

namespace {

bool IsMusic(int slot) {
  switch (slot) {
    case SND_BGM:
    case SND_TITLE:
    case SND_START:
    case SND_CLEAR:
    case SND_ALL_CLEAR:
    case SND_GAME_OVER:
      return true;
    default:
      return false;
  }
}

}  // namespace

int SoundVolumeFor(int slot, int level) {
  if (level <= 0) return 0;
  if (level > 10) level = 10;
  // The tunes are mixed under the effects.
  const int full = slot == SND_BGM ? 50 : slot == SND_TITLE ? 100 : 255;
  const int volume = (full * level * level + 50) / 100;
  return volume > 0 ? volume : 1;
}

void ApplySoundVolumes() {
  for (int slot = 0; slot < SOUND_COUNT; ++slot) {
    const int level = IsMusic(slot) ? sound_volumes.music : sound_volumes.effects;
    KitSetSoundVolume(SoundVolumeFor(slot, level), SoundTable[slot]);
  }
}
