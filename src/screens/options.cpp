// SPDX-License-Identifier: GPL-3.0-or-later
#include "screens/options.h"

#include <cstdio>

#include "core/assets.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/screen_parts.h"
#include "core/settings.h"
#include "core/texts.h"
#include "platform/kit.h"
#include "play/map_draw.h"
#include "screens/menu_cursor.h"

namespace {

// The screen's rows and columns, inside the menu's panel (80,90)-(560,390).
constexpr int PANEL_LEFT = 80;
constexpr int PANEL_TOP = 90;
constexpr int PANEL_RIGHT = 560;
constexpr int PANEL_BOTTOM = 390;
constexpr int ROW_TOP = 106;
constexpr int ROW_HEIGHT = 28;
constexpr int CURSOR_X = 104;
constexpr int LABEL_X = 124;
constexpr int LEFT_ARROW_X = 350;
constexpr int VALUE_LEFT = 368;
constexpr int VALUE_RIGHT = 516;
constexpr int RIGHT_ARROW_X = 524;

// Written by this file only.
struct OptionsRecord {
  int32_t cursor;
  int mouse_x, mouse_y;  // where the pointer was, so that only a move points at a row
  // Frames in which the pointer does not point: the window was just resized or moved under
  // it, which is no move of the player's.
  int32_t pointer_settling;
  int windowed;  // as last seen: Alt+Enter changes it under the screen too
};
OptionsRecord options;

const char* const OnText = N_("オン");
const char* const OffText = N_("オフ");

struct OptionsItem {
  const char* label;  // a source text, drawn through GameText
  // Moves the entry's value one step back (-1) or on (+1); wrap: from the last value to the
  // first (OK and a click step on round, the arrows stop at the ends). false when the value
  // stays as it was.
  bool (*step)(int direction, bool wrap);
};

// The next value of a range lo..hi one step on; at an end it stays, or wraps.
int StepIn(int value, int direction, int lo, int hi, bool wrap) {
  int next = value + direction;
  if (next > hi) next = wrap ? lo : hi;
  if (next < lo) next = wrap ? hi : lo;
  return next;
}

// About half a second: the window's new size and place arrive over a few frames.
constexpr int32_t POINTER_SETTLE_FRAMES = 30;

void ApplyWindow(int windowed, int scale) {
  KitApplyWindow(windowed, scale);
  options.pointer_settling = POINTER_SETTLE_FRAMES;
  game_settings.fullscreen = windowed ? 0 : 1;
  game_settings.scale = scale;
}

bool StepDisplay(int, bool) {
  ApplyWindow(KitIsWindowed() ? 0 : 1, KitWindowScale());
  return true;
}

bool StepScale(int direction, bool wrap) {
  const int scale = KitWindowScale();
  const int next = StepIn(scale, direction, 0, MAX_WINDOW_SCALE, wrap);
  if (next == scale) return false;
  ApplyWindow(KitIsWindowed(), next);
  return true;
}

bool StepLanguage(int, bool) {
  const Language next =
      CurrentLanguage() == LANGUAGE_ENGLISH ? LANGUAGE_JAPANESE : LANGUAGE_ENGLISH;
  SetLanguage(next);
  game_settings.lang = next;
  return true;
}

bool StepVolume(int* level, int* kept, int direction, bool wrap) {
  const int next = StepIn(*level, direction, 0, MAX_VOLUME, wrap);
  if (next == *level) return false;
  *level = next;
  *kept = next;
  ApplySoundVolumes();
  return true;
}

bool StepMusicVolume(int direction, bool wrap) {
  return StepVolume(&sound_volumes.music, &game_settings.music_volume, direction, wrap);
}

bool StepEffectsVolume(int direction, bool wrap) {
  return StepVolume(&sound_volumes.effects, &game_settings.effects_volume, direction, wrap);
}

bool StepAssist(int, bool) {
  show_other_layer = show_other_layer ? 0 : 1;
  game_settings.assist = show_other_layer;
  // A player who found the assist needs no hint where it is.
  if (show_other_layer) game_settings.assist_hints = ASSIST_HINT_LIMIT;
  return true;
}

bool StepTimer(int, bool) {
  game_settings.timer = game_settings.timer ? 0 : 1;
  return true;
}

// Right is slower: the list reads 100 % down to 50 %.
bool StepSpeed(int direction, bool wrap) {
  const int speed = KitGameSpeed();
  const int step = StepIn((MAX_GAME_SPEED - speed) / 10, direction, 0,
                          (MAX_GAME_SPEED - MIN_GAME_SPEED) / 10, wrap);
  const int next = MAX_GAME_SPEED - 10 * step;
  if (next == speed) return false;
  KitSetGameSpeed(next);
  game_settings.speed = next;
  return true;
}

bool StepLayerCue(int, bool) {
  show_layer_cue = show_layer_cue ? 0 : 1;
  game_settings.layer_cue = show_layer_cue;
  return true;
}

// In OptionsEntry order; "戻る" has no value.
const OptionsItem OptionsItems[OPTIONS_ENTRY_COUNT] = {
    {N_("画面"), StepDisplay},
    {N_("ウィンドウの大きさ"), StepScale},
    {N_("言語"), StepLanguage},
    {N_("音楽の音量"), StepMusicVolume},
    {N_("効果音の音量"), StepEffectsVolume},
    {N_("アシスト（他のレイヤー）"), StepAssist},
    {N_("タイム表示"), StepTimer},
    {N_("ゲームスピード"), StepSpeed},
    {N_("レイヤーの目印"), StepLayerCue},
    {N_("戻る"), nullptr},
};

// Steps the highlighted entry; the cursor sound when the value changed.
void StepEntry(int direction, bool wrap) {
  const OptionsItem& item = OptionsItems[options.cursor];
  if (item.step && item.step(direction, wrap)) PlaySoundOnce(SND_CURSOR);
}

// Leaving writes the choices down, so that they outlive even a run that is killed.
bool Leave() {
  PlaySoundOnce(SND_CANCEL);
  // The window as it is, Alt+Enter and a dragged edge included.
  game_settings.fullscreen = KitIsWindowed() ? 0 : 1;
  game_settings.scale = KitWindowScale();
  WriteSettings(game_settings);
  return true;
}

int RowY(int entry) {
  return ROW_TOP + ROW_HEIGHT * entry;
}

// The entry's value as the screen shows it; "" for "戻る" and the volumes (drawn as bars).
void ValueText(int entry, char* out, int capacity) {
  out[0] = '\0';
  switch (entry) {
    case OPTIONS_ENTRY_DISPLAY:
      std::snprintf(out, capacity, "%s",
                    GameText(KitIsWindowed() ? N_("ウィンドウ") : N_("フルスクリーン")));
      break;
    case OPTIONS_ENTRY_SCALE:
      if (KitWindowScale() == 0) {
        std::snprintf(out, capacity, "%s", GameText("自動"));
      } else {
        std::snprintf(out, capacity, GameText("%d倍"), KitWindowScale());
      }
      break;
    case OPTIONS_ENTRY_LANGUAGE:
      // Each language by its own name, so a player who cannot read the other finds theirs.
      std::snprintf(out, capacity, "%s",
                    CurrentLanguage() == LANGUAGE_ENGLISH ? "English" : "日本語");
      break;
    case OPTIONS_ENTRY_ASSIST:
      std::snprintf(out, capacity, "%s", GameText(show_other_layer ? OnText : OffText));
      break;
    case OPTIONS_ENTRY_TIMER:
      std::snprintf(out, capacity, "%s", GameText(game_settings.timer ? OnText : OffText));
      break;
    case OPTIONS_ENTRY_SPEED:
      std::snprintf(out, capacity, "%d%%", KitGameSpeed());
      break;
    case OPTIONS_ENTRY_LAYER_CUE:
      std::snprintf(out, capacity, "%s", GameText(show_layer_cue ? OnText : OffText));
      break;
    default:
      break;
  }
}

// Ten cells, as many lit as the level, and the level beside them.
void DrawVolume(int y, int level) {
  for (int i = 0; i < MAX_VOLUME; ++i) {
    const int x = VALUE_LEFT + 6 + 12 * i;
    if (i < level) {
      DrawFramedBox(x, y + 2, x + 9, y + 14, KitMakeColor(255, 214, 96));
    } else {
      KitDrawBox(x, y + 2, x + 9, y + 14, KitMakeColor(150, 150, 150), 0);
    }
  }
  char number[8];
  std::snprintf(number, sizeof number, "%d", level);
  DrawMenuText(VALUE_LEFT + 6 + 12 * MAX_VOLUME + 4, y, number, White());
}

}  // namespace

void OpenOptions() {
  options.cursor = OPTIONS_ENTRY_DISPLAY;
  options.pointer_settling = 0;
  options.windowed = KitIsWindowed();
  KitReadMousePosition(&options.mouse_x, &options.mouse_y);
}

int OptionsEntryAt(int x, int y) {
  if (x < PANEL_LEFT || x >= PANEL_RIGHT || y < ROW_TOP - 6) return -1;
  const int entry = (y - (ROW_TOP - 6)) / ROW_HEIGHT;
  return entry < OPTIONS_ENTRY_COUNT ? entry : -1;
}

bool UpdateOptions() {
  UpdateCursor(options.cursor, KEY_UP, KEY_DOWN, OPTIONS_ENTRY_COUNT);
  if (options.cursor < 0 || options.cursor >= OPTIONS_ENTRY_COUNT) options.cursor = 0;

  int x = 0, y = 0;
  KitReadMousePosition(&x, &y);
  const int pointed = OptionsEntryAt(x, y);
  if (KitIsWindowed() != options.windowed) options.pointer_settling = POINTER_SETTLE_FRAMES;
  options.windowed = KitIsWindowed();
  const bool moved =
      (x != options.mouse_x || y != options.mouse_y) && options.pointer_settling == 0;
  if (options.pointer_settling > 0) --options.pointer_settling;
  if (moved && pointed >= 0 && pointed != options.cursor) {
    options.cursor = pointed;
    PlaySoundOnce(SND_CURSOR);
  }
  options.mouse_x = x;
  options.mouse_y = y;

  if (ActionPressed(KEY_CANCEL) || MouseCounters.right == 1) return Leave();
  const bool clicked = pointed >= 0 && MouseCounters.left == 1;
  if (clicked) options.cursor = pointed;
  if (ActionPressed(KEY_OK) || clicked) {
    if (options.cursor == OPTIONS_ENTRY_BACK) return Leave();
    // A click on the left arrow's side of the value steps back.
    StepEntry(clicked && x < (VALUE_LEFT + VALUE_RIGHT) / 2 && x >= LEFT_ARROW_X - 8 ? -1 : 1,
              true);
  }
  if (ActionPressed(KEY_LEFT)) StepEntry(-1, false);
  if (ActionPressed(KEY_RIGHT)) StepEntry(1, false);
  return false;
}

void DrawOptions(bool over_round) {
  if (over_round) {
    DrawFramedBox(PANEL_LEFT, PANEL_TOP, PANEL_RIGHT, PANEL_BOTTOM, Black());
  } else {
    DrawMenuPanel();
  }
  const uint32_t arrow_color = KitMakeColor(255, 214, 96);
  for (int entry = 0; entry < OPTIONS_ENTRY_COUNT; ++entry) {
    const int y = RowY(entry);
    DrawMenuText(LABEL_X, y, GameText(OptionsItems[entry].label), White());
    if (!OptionsItems[entry].step) continue;
    if (entry == OPTIONS_ENTRY_MUSIC_VOLUME || entry == OPTIONS_ENTRY_EFFECTS_VOLUME) {
      DrawVolume(y,
                 entry == OPTIONS_ENTRY_MUSIC_VOLUME ? sound_volumes.music : sound_volumes.effects);
    } else {
      char value[48];
      ValueText(entry, value, sizeof value);
      const int width = KitTextWidth(value, FontHandles.menu);
      DrawMenuText((VALUE_LEFT + VALUE_RIGHT - width) / 2, y, value, White());
    }
    if (entry == options.cursor) {
      DrawMenuText(LEFT_ARROW_X, y, "◀", arrow_color);
      DrawMenuText(RIGHT_ARROW_X, y, "▶", arrow_color);
    }
  }
  DrawCursor(CURSOR_X, RowY(options.cursor));
}
