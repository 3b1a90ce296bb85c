// SPDX-License-Identifier: GPL-3.0-or-later
#include "game_state.h"

#include <algorithm>
#include <cstring>
#include <iterator>

#include "core/assets.h"
#include "core/input.h"
#include "core/key_bindings.h"
#include "core/scene_state.h"
#include "core/settings.h"
#include "core/texts.h"
#include "play/map_draw.h"
#include "play/ghost.h"
#include "play/player.h"
#include "platform/kit.h"
#include "play/run_timer.h"
#include "screens/run_records.h"
#include "screens/title_menu.h"
#include "screens/tutorial.h"
#include "world/records.h"
#include "world/round_records.h"
#include "world/stage_packs.h"
#include "world/tile_map.h"

void ResetGameState() {
  scene = SCENE_TITLE;
  progress = ProgressState{};
  Packs.count = 0;
  // The pack list is emptied before the built-in pack opens, so packs a previous test opened are
  // gone before it is added again.
  OpenStagePack(BUILT_IN_PACK);  // the built-in rounds and GameData.dat
  play_once = 0;
  // Keyboard bindings are copied element by element, pad bindings byte by byte; the memcpy copies
  // sizeof PadBindings bytes, so DefaultPadBindings must be at least that large.
  std::copy(std::begin(DefaultBindings), std::end(DefaultBindings), KeyBindings);
  std::memcpy(PadBindings, DefaultPadBindings, sizeof PadBindings);
  std::memset(HeldCounters, 0, sizeof HeldCounters);
  MouseCounters = MouseCounterSet{};
  SetLanguage(LANGUAGE_JAPANESE);

  // Each play record is reassigned its value-initialized default, and every enemy slot is reset
  // one by one.
  round_state = RoundState{};
  for (EnemyState& enemy : enemies) enemy = EnemyState{};
  EnemyAnimation = EnemyAnimationSet{};
  warp_tool = ToolState{};
  shot_tool = ToolState{};
  warp_points = WarpPointState{};
  shots = ShotState{};
  std::memset(TileMap, 0, sizeof TileMap);

  player = PlayerState{};
  show_other_layer = 0;
  show_layer_cue = 0;
  sound_volumes = SoundVolumeLevels{};
  KitSetGameSpeed(100);
  game_settings = GameSettings{};

  // These clear in-memory timing, records and ghost state only; no file is touched here.
  ResetRunTimer();
  ResetRecords();
  StartGhost(nullptr, 0);
  run_records_note = RunRecordsNote{};

  MenuState = MenuStateRecord{};
  // The pages' handles died with the kit of the test before: the next visit loads them again.
  TutorialState = TutorialStateRecord{};
}
