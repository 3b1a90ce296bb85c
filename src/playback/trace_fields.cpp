// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/trace_fields.h"

#include <charconv>

#include "play/camera.h"
#include "play/player.h"
#include "core/scene_state.h"
#include "world/round_records.h"
#include "world/tile_map.h"

namespace {

// Element indexes come only from these tables or from names checked against them; the
// clamps keep a stray one inside the records all the same.
const EnemyState& Enemy(int i) {
  return enemies[i >= 0 && i < ENEMY_SLOTS ? i : 0];
}
const Shot& ShotAt(int i) {
  return shots.slot[i >= 0 && i < SHOT_SLOTS ? i : 0];
}
// Any index other than 1 reads point 0, matching the elements 0 and 1 that the "warps" groups use.
const WarpPoint& Warp(int i) {
  return warp_points.point[i == 1 ? 1 : 0];
}
// Element 1 is shot_tool and anything else is warp_tool, matching the "warp" 0 and "shot" 1
// groups.
const ToolState& Tool(int i) {
  return i == 1 ? shot_tool : warp_tool;
}

// "frame" returns its argument rather than game state; coins_left is counted anew on every read.
constexpr TraceField kFrameFields[] = {
    {"frame", false, [](int, int64_t frame) { return static_cast<double>(frame); }},
    {"scene", false, [](int, int64_t) -> double { return scene; }},
    {"round", false, [](int, int64_t) -> double { return progress.round; }},
    {"lives", false, [](int, int64_t) -> double { return progress.lives; }},
    {"clear_streak", false, [](int, int64_t) -> double { return progress.clear_streak; }},
    {"miss_count", false, [](int, int64_t) -> double { return progress.miss_count; }},
    {"free_mode", false, [](int, int64_t) -> double { return progress.free_mode; }},
    {"round_timer", false, [](int, int64_t) -> double { return round_state.round_timer; }},
    {"coins_left", false, [](int, int64_t) -> double { return CountCoins(); }},
};

// The order of the entries is the order in which the keys appear in each frame's JSON.
constexpr TraceField kPlayerFields[] = {
    {"x", true, [](int, int64_t) -> double { return player.x; }},
    {"y", true, [](int, int64_t) -> double { return player.y; }},
    {"layer", false, [](int, int64_t) -> double { return player.layer; }},
    // The view's own record, written where it always stood in the trace.
    {"scroll_x", true, [](int, int64_t) -> double { return camera.scroll_x; }},
    {"vertical_speed", true, [](int, int64_t) -> double { return player.vertical_speed; }},
    {"airborne", false, [](int, int64_t) -> double { return player.airborne; }},
    {"crouching", false, [](int, int64_t) -> double { return player.crouching; }},
    {"facing_right", false, [](int, int64_t) -> double { return player.facing_right; }},
    {"goal_open", false, [](int, int64_t) -> double { return player.goal_open; }},
    {"killed", false, [](int, int64_t) -> double { return player.killed; }},
    {"stuck_in_wall", false, [](int, int64_t) -> double { return player.stuck_in_wall; }},
    {"time_over", false, [](int, int64_t) -> double { return player.time_over; }},
    {"gave_up", false, [](int, int64_t) -> double { return player.gave_up; }},
    {"hands_full", false, [](int, int64_t) -> double { return player.hands_full; }},
    {"anim_column", false, [](int, int64_t) -> double { return player.anim_column; }},
    {"anim_row", false, [](int, int64_t) -> double { return player.anim_row; }},
};

// Element i is the array index, so "enemies[i]" reads enemy slot i.
constexpr TraceField kEnemyFields[] = {
    {"active", false, [](int i, int64_t) -> double { return Enemy(i).active; }},
    {"dying", false, [](int i, int64_t) -> double { return Enemy(i).dying; }},
    {"x", true, [](int i, int64_t) -> double { return Enemy(i).x; }},
    {"y", true, [](int i, int64_t) -> double { return Enemy(i).y; }},
    {"layer", false, [](int i, int64_t) -> double { return Enemy(i).layer; }},
    {"facing_right", false, [](int i, int64_t) -> double { return Enemy(i).facing_right; }},
};

constexpr TraceField kShotFields[] = {
    {"active", false, [](int i, int64_t) -> double { return ShotAt(i).active; }},
    {"x", true, [](int i, int64_t) -> double { return ShotAt(i).x; }},
    {"y", true, [](int i, int64_t) -> double { return ShotAt(i).y; }},
    {"layer", false, [](int i, int64_t) -> double { return ShotAt(i).layer; }},
};

constexpr TraceField kWarpPointFields[] = {
    {"exists", false, [](int i, int64_t) -> double { return Warp(i).exists; }},
    {"x", true, [](int i, int64_t) -> double { return Warp(i).x; }},
    {"y", true, [](int i, int64_t) -> double { return Warp(i).y; }},
    {"layer", false, [](int i, int64_t) -> double { return Warp(i).layer; }},
};

constexpr TraceField kWarpFields[] = {
    {"charges_left", false, [](int, int64_t) -> double { return warp_points.charges_left; }},
};

constexpr TraceField kToolFields[] = {
    {"carried", false, [](int i, int64_t) -> double { return Tool(i).carried; }},
    {"on_map", false, [](int i, int64_t) -> double { return Tool(i).on_map; }},
    {"x", true, [](int i, int64_t) -> double { return Tool(i).x; }},
    {"y", true, [](int i, int64_t) -> double { return Tool(i).y; }},
    {"layer", false, [](int i, int64_t) -> double { return Tool(i).layer; }},
};

// The order matters: AppendTraceFrame merges only consecutive groups with the same outer key, so
// the three "warps" groups must stay together, giving
// "warps":{"a":{...},"b":{...},"charges_left":N}. ParseTraceField walks this same order and takes
// the first match.
constexpr TraceGroup kGroups[] = {
    {nullptr, nullptr, 0, 0, kFrameFields},
    {"player", nullptr, 0, 0, kPlayerFields},
    {"enemies", nullptr, ENEMY_SLOTS, 0, kEnemyFields},
    {"shots", nullptr, SHOT_SLOTS, 0, kShotFields},
    {"warps", "a", 0, 0, kWarpPointFields},
    {"warps", "b", 0, 1, kWarpPointFields},
    {"warps", nullptr, 0, 0, kWarpFields},
    {"tools", "warp", 0, 0, kToolFields},
    {"tools", "shot", 0, 1, kToolFields},
};

// Takes `key` and the dot after it off the front of name.
bool TakeKey(std::string_view* name, const char* key) {
  // The character after the key must be a dot, so "playerx" does not match "player". "player."
  // leaves an empty rest, which no field name matches.
  const std::string_view k(key);
  if (!name->starts_with(k) || name->size() <= k.size() || (*name)[k.size()] != '.') return false;
  name->remove_prefix(k.size() + 1);
  return true;
}

// Takes "[N]." off the front of name, N in 0..length-1.
bool TakeIndex(std::string_view* name, int length, int* index) {
  // For "[2].active", close is 2, the index read is 2, and four characters are removed, leaving
  // "active". "[]" fails on close == 1, and "[-1]" parses but fails the range check.
  if (!name->starts_with('[')) return false;
  const size_t close = name->find(']');
  if (close == std::string_view::npos || close == 1 || close + 1 >= name->size() ||
      (*name)[close + 1] != '.') {
    return false;
  }
  const char* first = name->data() + 1;
  const char* last = name->data() + close;
  const auto result = std::from_chars(first, last, *index);
  if (result.ec != std::errc() || result.ptr != last || *index < 0 || *index >= length) {
    return false;
  }
  name->remove_prefix(close + 2);
  return true;
}

}  // namespace

// A span over the static table, valid for the whole run.
std::span<const TraceGroup> TraceGroups() {
  return kGroups;
}

// A default-made reference, with no field, reads as 0.
double ReadTraceField(TraceFieldRef ref, int64_t frame) {
  return ref.field != nullptr ? ref.field->read(ref.element, frame) : 0;
}

// Each group tries the name afresh from the start. Top-level fields match bare ("round_timer");
// array groups need the index right after the key, so "enemies.x" fails while "enemies[3].x"
// matches.
bool ParseTraceField(std::string_view name, TraceFieldRef* out) {
  for (const TraceGroup& group : kGroups) {
    std::string_view rest = name;
    int element = group.element;
    if (group.outer != nullptr) {
      if (group.array_length > 0) {
        // "enemies[3].x": the key runs straight into the index.
        const std::string_view outer(group.outer);
        if (!rest.starts_with(outer)) continue;
        rest.remove_prefix(outer.size());
        if (!TakeIndex(&rest, group.array_length, &element)) continue;
      } else if (!TakeKey(&rest, group.outer)) {
        continue;
      }
      if (group.inner != nullptr && !TakeKey(&rest, group.inner)) continue;
    }
    for (const TraceField& field : group.fields) {
      if (rest == field.name) {
        *out = {&field, element};
        return true;
      }
    }
  }
  return false;
}
