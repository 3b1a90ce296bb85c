// SPDX-License-Identifier: GPL-3.0-or-later
// The trace's numbers, each named once: the JSON writer and the `until` reader both walk
// these tables, so a field added here is written and can be waited for.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

struct TraceField {
  const char* name;
  bool is_float;  // written so that it round-trips as a float; otherwise as an integer
  // The value in the game's records; element picks enemies[i], shots[i], warps a/b (0/1)
  // or tools warp/shot (0/1); frame is the flip count so far.
  double (*read)(int element, int64_t frame);
};

// Where a list of fields sits in the frame object, in the trace's order: in the frame
// object itself, in an object below it ("player", "warps" → "a") or in each object of an
// array ("enemies").
struct TraceGroup {
  const char* outer;  // key in the frame object; nullptr for the frame object itself
  const char* inner;  // key inside `outer`; nullptr for `outer` itself
  int array_length;   // the length of the array `outer` holds; 0 when it is an object
  int element;        // the element the fields read, outside arrays
  std::span<const TraceField> fields;
};

std::span<const TraceGroup> TraceGroups();

// One number of one frame object: a field and the element it reads.
struct TraceFieldRef {
  const TraceField* field = nullptr;
  int element = 0;
};

double ReadTraceField(TraceFieldRef ref, int64_t frame);

// Names as the trace spells them, dotted: "round_timer", "player.x", "enemies[2].active",
// "warps.a.exists", "warps.charges_left", "tools.shot.carried". False for anything else.
bool ParseTraceField(std::string_view name, TraceFieldRef* out);
