// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/key_bindings.h"

#include "core/texts.h"

#include "platform/file_io.h"

int32_t KeyBindings[ACTION_COUNT];

const char* const KeyConfigPath = "セーブデータ/KeyConfig.dat";

int32_t PadBindings[KIT_PAD_CONTROL_COUNT][GROUP_COUNT];
const char* const PadConfigPath = "セーブデータ/PadConfig.dat";

// clang-format off
const char* const KeyNameTable[KEY_NAME_COUNT] = {
    "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
    "S", "T", "U", "V", "W", "X", "Y", "Z",
    "0", "1", "2", "3", "4", "5", "6", "7", "8", "9",
    "↑", "↓", "←", "→",
    "-", "￥", "^", "／", ".", ";", ":", "[", "]", "@", "＼", ",",
    "Back", "Tab", "CapsLock", "Enter", "LShift", "RShift", "LCtrl", "RCtrl", "LAlt", "RAlt",
    "PgUp", "PgDn", "End", "Home", "Insert", "Delete", "Pause", "Scroll", "Space",
    "Num0", "Num1", "Num2", "Num3", "Num4", "Num5", "Num6", "Num7", "Num8", "Num9",
    "Num*", "Num+", "Num-", "Num.", "Num／", "NumEnter",
    "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11", "F12",
};

const int KeyNameScanCodes[KEY_NAME_COUNT] = {
    30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50, 49, 24, 25, 16, 19,
    31, 20, 22, 47, 17, 45, 21, 44,
    11, 2, 3, 4, 5, 6, 7, 8, 9, 10,
    200, 208, 203, 205,
    12, 125, 144, 53, 52, 39, 146, 26, 27, 145, 43, 51,
    14, 15, 58, 28, 42, 54, 29, 157, 56, 184,
    201, 209, 207, 199, 210, 211, 197, 70, 57,
    82, 79, 80, 81, 75, 76, 77, 71, 72, 73,
    55, 78, 74, 83, 181, 156,
    59, 60, 61, 62, 63, 64, 65, 66, 67, 68, 87, 88,
};
// clang-format on

const char* const KeyConfigLabels[20] = {
    N_("決定"),
    N_("キャンセル"),
    N_("カーソルUP"),
    N_("カーソルDOWN"),
    N_("カーソルLEFT"),
    N_("カーソルRIGHT"),
    " ",
    N_("ジャンプ"),
    N_("マップチェンジ"),
    N_("左移動"),
    N_("右移動"),
    N_("しゃがみ"),
    N_("アイテム拾う/捨てる"),
    N_("アイテム使用"),
    N_("オプション"),
    N_("ギブアップ"),
    " ",
    N_("デフォルトに戻す"),
    N_("セーブ/終了"),
    "",
};

// Every binding indexes the 256 key counters, and within a group two actions on one key
// cancel out (Up and Down both on ↑ leave the menus stuck).
static bool StoredBindingsUsable(const int32_t* codes) {
  for (int i = 0; i < ACTION_COUNT; i++) {
    if (codes[i] < 0 || codes[i] > 255) return false;
    const int group_start = i < KEY_JUMP ? KEY_OK : KEY_JUMP;
    for (int j = group_start; j < i; j++) {
      if (codes[j] == codes[i]) return false;
    }
  }
  return true;
}

void LoadKeyBindings() {
  unsigned char bytes[ACTION_COUNT * 4];
  int32_t codes[ACTION_COUNT] = {};
  const long size = ReadSmallFile(KeyConfigPath, bytes, sizeof bytes);
  if (size == static_cast<long>(sizeof bytes)) {
    for (int i = 0; i < ACTION_COUNT; i++) codes[i] = ReadLE32(bytes + 4 * i);
  }
  // A file of any other length, or one the key configuration could not have saved, counts
  // as missing: all defaults, never a mix.
  const bool usable = size == static_cast<long>(sizeof bytes) && StoredBindingsUsable(codes);
  for (int i = 0; i < ACTION_COUNT; i++) KeyBindings[i] = usable ? codes[i] : DefaultBindings[i];
  LoadPadBindings();
}

void SaveKeyBindings() {
  unsigned char bytes[ACTION_COUNT * 4];
  for (int i = 0; i < ACTION_COUNT; i++) WriteLE32(bytes + 4 * i, KeyBindings[i]);
  WriteFileAtomically(KeyConfigPath, bytes, sizeof bytes);
}

int KeyNameIndex(int32_t scan_code) {
  for (int i = 0; i < KEY_NAME_COUNT; i++) {
    if (KeyNameScanCodes[i] == scan_code) return i;
  }
  return KEY_NAME_UNBINDABLE;
}

namespace {

constexpr int PAD_FILE_ENTRIES = int(KIT_PAD_CONTROL_COUNT) * int(GROUP_COUNT);

bool ActionFitsGroup(int32_t slot, int group) {
  if (slot == PAD_NO_ACTION) return true;
  return slot >= 0 && slot < ACTION_COUNT && GroupOfAction(slot) == group;
}

// What the pad page could have saved: each action in its own group, and every action stood
// for by some control (the page moves actions, it never drops one).
bool StoredPadBindingsUsable(const int32_t (*codes)[GROUP_COUNT]) {
  bool covered[ACTION_COUNT] = {};
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
    for (int group = 0; group < GROUP_COUNT; ++group) {
      const int32_t slot = codes[control][group];
      if (!ActionFitsGroup(slot, group)) return false;
      if (slot != PAD_NO_ACTION) covered[slot] = true;
    }
  }
  for (bool c : covered) {
    if (!c) return false;
  }
  return true;
}

}  // namespace

void LoadPadBindings() {
  unsigned char bytes[PAD_FILE_ENTRIES * 4];
  int32_t codes[KIT_PAD_CONTROL_COUNT][GROUP_COUNT] = {};
  const long size = ReadSmallFile(PadConfigPath, bytes, sizeof bytes);
  const bool whole = size == static_cast<long>(sizeof bytes);
  if (whole) {
    for (int i = 0; i < PAD_FILE_ENTRIES; i++) {
      codes[i / GROUP_COUNT][i % GROUP_COUNT] = ReadLE32(bytes + 4 * i);
    }
  }
  // As KeyConfig.dat: a file the page could not have saved counts as missing.
  const bool usable = whole && StoredPadBindingsUsable(codes);
  for (int control = 0; control < KIT_PAD_CONTROL_COUNT; ++control) {
    for (int group = 0; group < GROUP_COUNT; ++group) {
      PadBindings[control][group] =
          usable ? codes[control][group] : DefaultPadBindings[control][group];
    }
  }
}

void SavePadBindings() {
  unsigned char bytes[PAD_FILE_ENTRIES * 4];
  for (int i = 0; i < PAD_FILE_ENTRIES; i++) {
    WriteLE32(bytes + 4 * i, PadBindings[i / GROUP_COUNT][i % GROUP_COUNT]);
  }
  WriteFileAtomically(PadConfigPath, bytes, sizeof bytes);
}

void BindPadControl(int control, int slot) {
  if (control < 0 || control >= KIT_PAD_CONTROL_COUNT || slot < 0 || slot >= ACTION_COUNT) return;
  const int group = GroupOfAction(slot);
  const int32_t displaced = PadBindings[control][group];
  if (displaced == slot) return;
  for (auto& actions : PadBindings) {
    if (actions[group] == slot) actions[group] = displaced;
  }
  PadBindings[control][group] = slot;
}

namespace {

// The four directions are the D-pad's (or the left stick's) on every pad.
constexpr int FACE_BUTTONS = 4;
// clang-format off
const char* const PadNames[KIT_PAD_LAYOUT_COUNT][KIT_PAD_CONTROL_COUNT] = {
    {"A", "B", "X", "Y", "Back", "Start", "LB", "RB", "↑", "↓", "←", "→"},
    {N_("×"), N_("○"), N_("□"), N_("△"), "Select", "Start", "L1", "R1", "↑", "↓", "←", "→"},
    {N_("×"), N_("○"), N_("□"), N_("△"), "Share", "Options", "L1", "R1", "↑", "↓", "←", "→"},
    {N_("×"), N_("○"), N_("□"), N_("△"), "Create", "Options", "L1", "R1", "↑", "↓", "←", "→"},
    {"A", "B", "X", "Y", "-", "+", "L", "R", "↑", "↓", "←", "→"},
    {"B", "A", "Y", "X", "-", "+", "L", "R", "↑", "↓", "←", "→"},
};
// clang-format on
static_assert(FACE_BUTTONS == KIT_PAD_BACK, "the face buttons come first");

}  // namespace

const char* PadControlName(int control, int layout) {
  if (control < 0 || control >= KIT_PAD_CONTROL_COUNT) return "";
  if (layout < 0 || layout >= KIT_PAD_LAYOUT_COUNT) layout = KIT_PAD_LAYOUT_XBOX;
  // Only the PlayStation symbols are in the catalogue ("Cross" in English); the rest are
  // printed the same in every language.
  return GameText(PadNames[layout][control]);
}
