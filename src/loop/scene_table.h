// SPDX-License-Identifier: GPL-3.0-or-later
// Every scene of the game as one row: what the one frame loop calls, and when.
#pragma once

#include <cstdint>

struct SceneRow {
  uint32_t code;  // the scene code that selects the row
  // Once, when the scene becomes current, before its first frame.
  void (*enter)();
  // One frame's input and state. false when the scene hands over before drawing anything:
  // then nothing is drawn or flipped in that pass and the next scene starts at once.
  bool (*update)();
  // The frame as the update left it; advances nothing.
  void (*draw)();
  // After the flip, for the choices a screen makes on what the frame showed (a jingle that
  // ended with it); nullptr for none.
  void (*after_flip)();
  // When another scene takes over, before its enter; nullptr for none.
  void (*leave)();
  // Whether the frame loop goes on; nullptr for the usual test (window open, Escape up).
  bool (*goes)();
  // true while the scene stays current although the scene code names another (the pause
  // menu over a round that has just ended); nullptr for never.
  bool (*holds)();
};

// The row of a scene code, or nullptr for a code no scene has.
const SceneRow* FindScene(uint32_t code);
