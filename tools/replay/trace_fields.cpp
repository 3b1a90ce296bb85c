/*
 * Maps the trace's dotted field names to a TraceFieldRef that ReadTraceField can read. A fixed
 * table pairs each name with its field and, for the two-element warps and tools, the element
 * index; array names are stored with empty brackets. ParseTraceField cuts the digits out of the
 * bracket pair and checks them against the array length. It then scans the table for the remaining
 * pattern.
 */
#include "trace_fields.h"

#include <charconv>
#include <string>

namespace {

// index is the element for names that fix one, such as warps.b or tools.shot (1); for array names
// it is replaced by the parsed index.
struct NamedField {
  const char* name;  // "[]" stands for an array index
  TraceField field;
  int index;
};

constexpr NamedField kFields[] = {
    {"frame", TraceField::kFrame, 0},
    {"scene", TraceField::kScene, 0},
    {"round", TraceField::kRound, 0},
    {"lives", TraceField::kLives, 0},
    {"clear_streak", TraceField::kClearStreak, 0},
    {"miss_count", TraceField::kMissCount, 0},
    {"free_mode", TraceField::kFreeMode, 0},
    {"round_timer", TraceField::kRoundTimer, 0},
    {"coins_left", TraceField::kCoinsLeft, 0},
    {"player.x", TraceField::kPlayerX, 0},
    {"player.y", TraceField::kPlayerY, 0},
    {"player.layer", TraceField::kPlayerLayer, 0},
    {"player.scroll_x", TraceField::kPlayerScrollX, 0},
    {"player.vertical_speed", TraceField::kPlayerVerticalSpeed, 0},
    {"player.airborne", TraceField::kPlayerAirborne, 0},
    {"player.crouching", TraceField::kPlayerCrouching, 0},
    {"player.facing_right", TraceField::kPlayerFacingRight, 0},
    {"player.goal_open", TraceField::kPlayerGoalOpen, 0},
    {"player.killed", TraceField::kPlayerKilled, 0},
    {"player.stuck_in_wall", TraceField::kPlayerStuckInWall, 0},
    {"player.time_over", TraceField::kPlayerTimeOver, 0},
    {"player.gave_up", TraceField::kPlayerGaveUp, 0},
    {"player.hands_full", TraceField::kPlayerHandsFull, 0},
    {"player.anim_column", TraceField::kPlayerAnimColumn, 0},
    {"player.anim_row", TraceField::kPlayerAnimRow, 0},
    {"enemies[].active", TraceField::kEnemyActive, 0},
    {"enemies[].dying", TraceField::kEnemyDying, 0},
    {"enemies[].x", TraceField::kEnemyX, 0},
    {"enemies[].y", TraceField::kEnemyY, 0},
    {"enemies[].layer", TraceField::kEnemyLayer, 0},
    {"enemies[].facing_right", TraceField::kEnemyFacingRight, 0},
    {"shots[].active", TraceField::kShotActive, 0},
    {"shots[].x", TraceField::kShotX, 0},
    {"shots[].y", TraceField::kShotY, 0},
    {"shots[].layer", TraceField::kShotLayer, 0},
    {"warps.a.exists", TraceField::kWarpExists, 0},
    {"warps.a.x", TraceField::kWarpX, 0},
    {"warps.a.y", TraceField::kWarpY, 0},
    {"warps.a.layer", TraceField::kWarpLayer, 0},
    {"warps.b.exists", TraceField::kWarpExists, 1},
    {"warps.b.x", TraceField::kWarpX, 1},
    {"warps.b.y", TraceField::kWarpY, 1},
    {"warps.b.layer", TraceField::kWarpLayer, 1},
    {"warps.charges_left", TraceField::kWarpChargesLeft, 0},
    {"tools.warp.carried", TraceField::kToolCarried, 0},
    {"tools.warp.on_map", TraceField::kToolOnMap, 0},
    {"tools.warp.x", TraceField::kToolX, 0},
    {"tools.warp.y", TraceField::kToolY, 0},
    {"tools.warp.layer", TraceField::kToolLayer, 0},
    {"tools.shot.carried", TraceField::kToolCarried, 1},
    {"tools.shot.on_map", TraceField::kToolOnMap, 1},
    {"tools.shot.x", TraceField::kToolX, 1},
    {"tools.shot.y", TraceField::kToolY, 1},
    {"tools.shot.layer", TraceField::kToolLayer, 1},
};

// Both arrays of the trace hold five elements.
constexpr int kArrayLength = 5;

}  // namespace

bool ParseTraceField(std::string_view name, TraceFieldRef* out) {
  // "enemies[3].x" is looked up as "enemies[].x" with index 3.
  std::string pattern(name);
  // Stays -1 for a name without brackets.
  int index = -1;
  const size_t open = name.find('[');
  if (open != std::string_view::npos) {
    // Only the first '[' is looked at; a missing ']' or empty brackets as in "enemies[].x" are
    // refused here.
    const size_t close = name.find(']', open);
    if (close == std::string_view::npos || close == open + 1) return false;
    const std::string_view digits = name.substr(open + 1, close - open - 1);
    // from_chars accepts a leading minus but no plus or spaces, and every character must be used:
    // "2x" fails the ptr check, "-1" parses and is refused by the range check, "03" reads as 3.
    const auto result = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (result.ec != std::errc() || result.ptr != digits.data() + digits.size()) return false;
    // One bound for both arrays: 0..4 for enemies and shots alike.
    if (index < 0 || index >= kArrayLength) return false;
    // Keeps the brackets and drops the digits: "shots[4].layer" becomes "shots[].layer" with index
    // 4.
    pattern.erase(open + 1, close - open - 1);
  }
  // A linear scan of the table; matching is exact and case-sensitive.
  for (const NamedField& entry : kFields) {
    if (pattern != entry.name) continue;
    const bool indexed = pattern.find("[]") != std::string::npos;
    // An index is accepted only on an array entry, and an array entry only with an index.
    if (indexed != (index >= 0)) return false;
    *out = {entry.field, indexed ? index : entry.index};
    return true;
  }
  // No entry matched; *out is written only on success, so here it keeps what the caller had.
  return false;
}
