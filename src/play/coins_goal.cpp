// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/coins_goal.h"

#include "platform/kit.h"
#include "play/player.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "world/round_records.h"
#include "world/stage_packs.h"
#include "world/tile_map.h"

namespace {

// Clears the coin at the tile holding the character's point; the indices are checked against the
// map before TileMap is written.
void TakeCoinUnderPlayer() {
  if (TileAt(player.x, player.y, player.layer) != TILE_COIN) return;
  PlaySoundOnce(SND_COIN);
  const int layer = player.layer;
  const int row = static_cast<int>(player.y / TILE_SIZE);
  const int column = static_cast<int>(player.x / TILE_SIZE);
  if (layer < 0 || layer >= LAYER_COUNT || row < 0 || row >= MAP_ROWS || column < 0 ||
      column >= MAP_COLUMNS) {
    return;
  }
  TileMap[layer][row][column] = TILE_EMPTY;
}

// Any objective other than coins or enemies needs both counts at zero.
bool ObjectiveMet(int coins_left, int enemies_left) {
  switch (round_state.objective) {
    case OBJECTIVE_COINS:
      return coins_left == 0;
    case OBJECTIVE_ENEMIES:
      return enemies_left == 0;
    default:
      return coins_left == 0 && enemies_left == 0;
  }
}

}  // namespace

bool UpdateCoinsAndGoal() {
  // Counted before the pick-up, so the goal opens the frame after the last coin.
  const int coins_left = CountCoins();
  const int enemies_left = CountRemainingEnemies();

  TakeCoinUnderPlayer();

  if (ObjectiveMet(coins_left, enemies_left)) player.goal_open = 1;

  // Once play_once is nonzero, the goal sound is not played again in the following frames while
  // the goal stays open.
  if (player.goal_open == 1 && play_once == 0) {
    PlaySoundOnce(SND_GOAL);
    ++play_once;
  }

  // Entering the open goal stops the music, adds one to clear_streak and returns true.
  if (player.goal_open == 1 && TileAt(player.x, player.y, player.layer) == TILE_GOAL) {
    KitStopSound(SoundTable[SND_BGM]);
    PlaySoundOnce(SND_WARP);
    player.y = -30;
    ++progress.clear_streak;
    return true;
  }
  return false;
}

uint32_t SceneAfterGoal() {
  // The last playable round leads to the all-clear scene only outside free mode; in free mode it
  // ends like any other round.
  const bool last = PlayableRoundFrom(progress.round + 1) < 0;
  return last && progress.free_mode == 0 ? SCENE_ALL_CLEAR : SCENE_ROUND_CLEAR;
}
