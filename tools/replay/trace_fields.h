// The trace's numeric fields by name, for `until` conditions.
#pragma once

#include <cstdint>
#include <string_view>

enum class TraceField {
  kFrame,
  kScene,
  kRound,
  kLives,
  kClearStreak,
  kMissCount,
  kFreeMode,
  kRoundTimer,
  kCoinsLeft,
  kPlayerX,
  kPlayerY,
  kPlayerLayer,
  kPlayerScrollX,
  kPlayerVerticalSpeed,
  kPlayerAirborne,
  kPlayerCrouching,
  kPlayerFacingRight,
  kPlayerGoalOpen,
  kPlayerKilled,
  kPlayerStuckInWall,
  kPlayerTimeOver,
  kPlayerGaveUp,
  kPlayerHandsFull,
  kPlayerAnimColumn,
  kPlayerAnimRow,
  kEnemyActive,
  kEnemyDying,
  kEnemyX,
  kEnemyY,
  kEnemyLayer,
  kEnemyFacingRight,
  kShotActive,
  kShotX,
  kShotY,
  kShotLayer,
  kWarpExists,
  kWarpX,
  kWarpY,
  kWarpLayer,
  kWarpChargesLeft,
  kToolCarried,
  kToolOnMap,
  kToolX,
  kToolY,
  kToolLayer,
};

// A field and, for the trace's arrays and pairs, which element: enemies[i] and shots[i]
// 0..4, warps a/b and tools warp/shot 0/1.
struct TraceFieldRef {
  TraceField field;
  int index;
};

// Names as the trace spells them, dotted: "round_timer", "player.x", "enemies[2].active",
// "warps.a.exists", "warps.charges_left", "tools.shot.carried". False for anything else.
bool ParseTraceField(std::string_view name, TraceFieldRef* out);
