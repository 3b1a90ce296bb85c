// SPDX-License-Identifier: GPL-3.0-or-later
// The installed game's entry: command line, folders, settings, then the game.
#pragma once

// Exit codes: 0 after a normal end (and for --help, --version), 1 when the data folder is
// missing, 2 for a bad command line, -1 when the window cannot be made.
int ZelvaneMain(int argc, char** argv);
