// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game's entry: command line, folders, settings, then the game.
#pragma once

// Exit codes: 0 after a normal end (and for --help, --version), 1 when the data folder is
// missing, 2 for a bad command line, -1 when the window cannot be made.
int ZelvaneMain(int argc, char** argv);

struct GameSettings;
struct LaunchOptions;
// Puts the settings file's choices in force for this run, each under the command line's:
// language, assist, layer cue, volumes, game speed, and the window the kit starts with.
// Sets game_settings to the file's (what is written back) and *window to the window to open.
void PutSettingsInForce(const GameSettings& saved, const LaunchOptions& options,
                        GameSettings* window);
// What to write back at the end: the file's settings as the options screen left them, with
// the window the kit ended with (window_end: the command line's, the options screen's,
// Alt+Enter's or a dragged edge's).
GameSettings SettingsToKeep(const GameSettings& window_end);
