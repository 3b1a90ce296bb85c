// SPDX-License-Identifier: GPL-3.0-or-later
// The player's settings (window, language, assist), kept in a small text file in the save
// folder.
#pragma once

struct GameSettings {
  int fullscreen = 0;  // 1: full screen at the desktop's resolution
  int scale = 0;       // the window's size in whole multiples of 640x480; 0: the largest that fits
  int lang = -1;       // a Language; -1: as the locale says
  int assist = 0;      // 1: the other layer shown dimmed while playing
  int assist_hints = 0;     // misses that told where the assist is turned on, up to the limit
  int music_volume = 10;    // 0 (silent)..10
  int effects_volume = 10;  // 0 (silent)..10
  int speed = 100;          // game speed in percent, 50..100 in steps of 10: real time only
  int layer_cue = 0;        // 1: the layer the character is on is marked beyond its colours
  int timer = 0;            // 1: the in-game timer shown on the HUD
  int ghost = 1;            // 1: free mode shows the best clear's ghost
  bool operator==(const GameSettings&) const = default;
};

constexpr int MAX_WINDOW_SCALE = 8;
constexpr int MAX_VOLUME = 10;
constexpr int MIN_GAME_SPEED = 50;
constexpr int MAX_GAME_SPEED = 100;
// The miss screen tells where the assist is turned on this many times at most.
constexpr int ASSIST_HINT_LIMIT = 3;

// The settings of this run, written back when the game ends. Written by the launch and the
// miss screen (the assist hint's count).
extern GameSettings game_settings;

// The settings file's text: `key=value` lines, `#` comments. Unknown keys are skipped (a
// later version may add some); a malformed line or a value out of range makes the whole
// text count as bad. false for bad text, with *settings untouched.
bool ParseSettings(const char* text, long size, GameSettings* settings);
// Writes the text into out; its length, or -1 when it does not fit.
int FormatSettings(const GameSettings& settings, char* out, int capacity);

// The defaults when the file is missing or bad.
GameSettings ReadSettings();
// Through a temporary file renamed over the old one. false on failure.
bool WriteSettings(const GameSettings& settings);
