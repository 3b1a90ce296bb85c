#include "core/assets.h"

#include <cstdio>

#include "platform/kit.h"

int SoundTable[SOUND_COUNT];
ImageHandleSet ImageHandles;
FontHandleSet FontHandles;

const char* const SoundFileNames[SOUND_COUNT] = {
    "bgm.snd",     "cursor.snd",   "choice.snd",   "cancel.snd",    "change.snd",
    "jump.snd",    "coin.snd",     "goal.snd",     "itemget.snd",   "itemcancel.snd",
    "over.snd",    "timeover.snd", "alarm.snd",    "option.snd",    "worp.snd",
    "worpset.snd", "worpdel.snd",  "shot.snd",     "enemydead.snd", "gameover.snd",
    "title.snd",   "clear.snd",    "allclear.snd", "start.snd",     "lifeup.snd",
    "perfect.snd",
};

// The order the sounds are loaded in.
static const int kSoundLoadOrder[SOUND_COUNT] = {
    0, 1, 3, 2, 5, 4, 6, 7, 8, 9, 13, 12, 10, 11, 24, 15, 16, 14, 17, 18, 20, 19, 21, 22, 25, 23};

static int LoadImageFile(const char* name) {
  char path[128];
  std::snprintf(path, sizeof path, "画像/%s", name);
  return KitLoadImage(path);
}

void LoadAssets() {
  for (int slot : kSoundLoadOrder) {
    char path[128];
    std::snprintf(path, sizeof path, "音楽/%s", SoundFileNames[slot]);
    SoundTable[slot] = KitLoadSound(path, 3);
  }
  KitSetSoundVolume(50, SoundTable[SND_BGM]);
  KitSetSoundVolume(100, SoundTable[SND_TITLE]);

  ImageHandles.title = LoadImageFile("Title.ghp");
  ImageHandles.chr = LoadImageFile("CHAR.ghp");
  ImageHandles.map = LoadImageFile("Map.ghp");
  ImageHandles.enemy = LoadImageFile("Enemy.ghp");
  ImageHandles.menu = LoadImageFile("Menu.ghp");
  ImageHandles.config = LoadImageFile("Config.ghp");
  ImageHandles.cursol = LoadImageFile("Cursol.ghp");
  ImageHandles.num = LoadImageFile("Num.ghp");
  ImageHandles.over = LoadImageFile("Over.ghp");

  FontHandles.large = KitCreateFont(nullptr, 24, 8, KIT_FONT_EDGE);
  FontHandles.menu = KitCreateFont(nullptr, 15, 3, KIT_FONT_EDGE);
  FontHandles.prompt = KitCreateFont(nullptr, 20, 4, KIT_FONT_EDGE);
  FontHandles.clear = KitCreateFont(nullptr, 100, 4, KIT_FONT_PLAIN);
  FontHandles.congratulation = KitCreateFont(nullptr, 75, 4, KIT_FONT_PLAIN);
  FontHandles.perfect = KitCreateFont(nullptr, 120, 4, KIT_FONT_PLAIN);
  FontHandles.intro = KitCreateFont("ＭＳ ゴシック", 24, 20, KIT_FONT_EDGE);
  FontHandles.game_over = KitCreateFont("ＭＳ ゴシック", 100, 4, KIT_FONT_PLAIN);
}

void PlaySoundOnce(int slot) {
  if (slot >= 0 && slot < SOUND_COUNT) KitPlaySound(SoundTable[slot], KIT_PLAY_ONCE, 1);
}
