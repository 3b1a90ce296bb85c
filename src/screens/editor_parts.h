// SPDX-License-Identifier: GPL-3.0-or-later
// What the editor's files share: the bar's notices, the lists' layout and pointer, the save
// folder's packs, and saving (in editor_saving.cpp: into a pack, a new pack's title typed).
#pragma once

#include <cstdint>
#include <string>

namespace editor {

enum EditorNotice : int32_t {
  NOTICE_NONE = 0,
  NOTICE_SAVED,
  NOTICE_SAVE_FAILED,
  NOTICE_RULES_BROKEN,
  NOTICE_CLEARED,
  NOTICE_FILL_FIRST_CORNER,
};

// Shown in the bar for a while.
void ShowNotice(int notice);

constexpr int LIST_ROWS = 7;
constexpr int LIST_TOP = 136;
constexpr int LIST_ROW = 34;

// The entry of a list under the pointer (rows of `height` from `top`, between `left` and
// `right`), or -1. Only a pointer that moved or clicked picks an entry.
int PointedEntry(int top, int height, int count, int left, int right);

// The player's own packs live in the save folder's packs/; a stage there is edited in place.
std::string SaveFolderPacks();
bool InSaveFolder(const char* folder);

// Writes the stage into its pack; the edit stays as it is whatever happens, and the bar says
// how it went.
bool SaveStage();
// The proof of the last clear from the start, beside the saved stage as NN.clear.
bool WriteProof();
// The packs in the save folder a stage can be saved into; the last entry makes a new one.
void ListOwnPacks();
void UpdateSaveTo();
void UpdateName();
void DrawSaveTo();
void DrawName();

}  // namespace editor
