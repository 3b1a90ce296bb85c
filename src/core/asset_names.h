// SPDX-License-Identifier: GPL-3.0-or-later
// Every picture and sound file of the game, named once: the game loads them by these names,
// tools/assetgen writes them, and CMake reads this file to declare what the generator writes
// (every quoted name ending .ghp or .snd counts, so write none in a comment).
#pragma once

// Pictures under 画像/: the id the game and the generator know each by, and its file.
#define ZELVANE_PICTURE_FILES(X)                 \
  X(PICTURE_TITLE, "Title.ghp")                  \
  X(PICTURE_CHAR, "CHAR.ghp")                    \
  X(PICTURE_MAP, "Map.ghp")                      \
  X(PICTURE_ENEMY, "Enemy.ghp")                  \
  X(PICTURE_MENU, "Menu.ghp")                    \
  X(PICTURE_CONFIG, "Config.ghp")                \
  X(PICTURE_CURSOL, "Cursol.ghp")                \
  X(PICTURE_NUM, "Num.ghp")                      \
  X(PICTURE_OVER, "Over.ghp")                    \
  X(PICTURE_TUTORIAL_01, "Tutorial01.ghp")       \
  X(PICTURE_TUTORIAL_02, "Tutorial02.ghp")       \
  X(PICTURE_TUTORIAL_03, "Tutorial03.ghp")       \
  X(PICTURE_TUTORIAL_04, "Tutorial04.ghp")       \
  X(PICTURE_TUTORIAL_05, "Tutorial05.ghp")       \
  X(PICTURE_TUTORIAL_06, "Tutorial06.ghp")       \
  X(PICTURE_TUTORIAL_07, "Tutorial07.ghp")       \
  X(PICTURE_TUTORIAL_08, "Tutorial08.ghp")       \
  X(PICTURE_TUTORIAL_09, "Tutorial09.ghp")       \
  X(PICTURE_TUTORIAL_10, "Tutorial10.ghp")       \
  X(PICTURE_TUTORIAL_11, "Tutorial11.ghp")       \
  X(PICTURE_TUTORIAL_12, "Tutorial12.ghp")       \
  X(PICTURE_TUTORIAL_EN_01, "Tutorial01_en.ghp") \
  X(PICTURE_TUTORIAL_EN_02, "Tutorial02_en.ghp") \
  X(PICTURE_TUTORIAL_EN_03, "Tutorial03_en.ghp") \
  X(PICTURE_TUTORIAL_EN_04, "Tutorial04_en.ghp") \
  X(PICTURE_TUTORIAL_EN_05, "Tutorial05_en.ghp") \
  X(PICTURE_TUTORIAL_EN_06, "Tutorial06_en.ghp") \
  X(PICTURE_TUTORIAL_EN_07, "Tutorial07_en.ghp") \
  X(PICTURE_TUTORIAL_EN_08, "Tutorial08_en.ghp") \
  X(PICTURE_TUTORIAL_EN_09, "Tutorial09_en.ghp") \
  X(PICTURE_TUTORIAL_EN_10, "Tutorial10_en.ghp") \
  X(PICTURE_TUTORIAL_EN_11, "Tutorial11_en.ghp") \
  X(PICTURE_TUTORIAL_EN_12, "Tutorial12_en.ghp") \
  X(PICTURE_ICON, "Icon102.ghp")

// Sounds under 音楽/ in the order of the game's sound slots (SoundSlot in core/assets.h, which
// checks the order), each with its slot.
#define ZELVANE_SOUND_FILES(X)         \
  X(SND_BGM, "bgm.snd")                \
  X(SND_CURSOR, "cursor.snd")          \
  X(SND_CHOICE, "choice.snd")          \
  X(SND_CANCEL, "cancel.snd")          \
  X(SND_CHANGE, "change.snd")          \
  X(SND_JUMP, "jump.snd")              \
  X(SND_COIN, "coin.snd")              \
  X(SND_GOAL, "goal.snd")              \
  X(SND_ITEM_GET, "itemget.snd")       \
  X(SND_ITEM_CANCEL, "itemcancel.snd") \
  X(SND_OVER, "over.snd")              \
  X(SND_TIME_OVER, "timeover.snd")     \
  X(SND_ALARM, "alarm.snd")            \
  X(SND_OPTION, "option.snd")          \
  X(SND_WARP, "worp.snd")              \
  X(SND_WARP_SET, "worpset.snd")       \
  X(SND_WARP_DEL, "worpdel.snd")       \
  X(SND_SHOT, "shot.snd")              \
  X(SND_ENEMY_DEAD, "enemydead.snd")   \
  X(SND_GAME_OVER, "gameover.snd")     \
  X(SND_TITLE, "title.snd")            \
  X(SND_CLEAR, "clear.snd")            \
  X(SND_ALL_CLEAR, "allclear.snd")     \
  X(SND_START, "start.snd")            \
  X(SND_LIFE_UP, "lifeup.snd")         \
  X(SND_PERFECT, "perfect.snd")

// The tutorial's page turn, which the tutorial loads itself: no slot of the sound table.
#define ZELVANE_TUTORIAL_PAGE_SOUND "tutochange.snd"

// By picture id (PictureFile below): the file name, and its path from the game folder.
inline constexpr const char* PictureFileNames[] = {
#define ZELVANE_PICTURE_NAME(id, file) file,
    ZELVANE_PICTURE_FILES(ZELVANE_PICTURE_NAME)
#undef ZELVANE_PICTURE_NAME
};
inline constexpr const char* PicturePaths[] = {
#define ZELVANE_PICTURE_PATH(id, file) "画像/" file,
    ZELVANE_PICTURE_FILES(ZELVANE_PICTURE_PATH)
#undef ZELVANE_PICTURE_PATH
};

enum PictureFile : int {
#define ZELVANE_PICTURE_ID(id, file) id,
  ZELVANE_PICTURE_FILES(ZELVANE_PICTURE_ID)
#undef ZELVANE_PICTURE_ID
};

// By sound slot: the file name, and its path from the game folder.
inline constexpr const char* SoundFileNames[] = {
#define ZELVANE_SOUND_NAME(slot, file) file,
    ZELVANE_SOUND_FILES(ZELVANE_SOUND_NAME)
#undef ZELVANE_SOUND_NAME
};
inline constexpr const char* SoundPaths[] = {
#define ZELVANE_SOUND_PATH(slot, file) "音楽/" file,
    ZELVANE_SOUND_FILES(ZELVANE_SOUND_PATH)
#undef ZELVANE_SOUND_PATH
};

inline constexpr const char TutorialPageSoundFile[] = ZELVANE_TUTORIAL_PAGE_SOUND;
inline constexpr const char TutorialPageSoundPath[] = "音楽/" ZELVANE_TUTORIAL_PAGE_SOUND;
