// SPDX-License-Identifier: GPL-3.0-or-later
// The in-game timer, counted in frames of the fixed step: the current attempt's play frames,
// and a story run's frames from the first play frame of its first round to the goal of its
// last one, intros, goal pauses and outcome screens included, the pause menu left out. It
// counts whether or not the HUD shows it, and it changes nothing in play. Also kept: what the
// run achieved (the rounds cleared and their times), which --verify prints.
#pragma once

#include <cstdint>

constexpr int32_t FRAMES_PER_SECOND = 60;
// Clears a run's report lists; more are counted, not listed.
constexpr int RUN_CLEAR_SLOTS = 256;

struct RoundClear {
  uint64_t stage_hash;  // StageHash of the stage cleared
  int32_t round;        // progress.round
  int32_t free_mode;
  int32_t frames;  // play frames of the clearing attempt, the goal's frame included
  int32_t misses;  // misses in this round before the clear
  int32_t coins_taken;
  int32_t coins_total;
};

// Written by this file only, through the calls below (the play screen and the outcome screens
// make them).
struct RunTimerState {
  int32_t round_frames;     // play frames of the current attempt
  int32_t run_frames;       // the story run's frames so far
  uint8_t run_active;       // a story run is being timed
  uint8_t run_from_start;   // it began at the first round (not from a saved game)
  uint8_t run_finished;     // it ended at the last round's goal
  uint8_t continues;        // the next round setup goes on from an outcome screen
  int32_t run_number;       // story runs started since the program started
  int32_t run_first_round;  // the round the run began at
  int32_t round_misses;     // misses in this round since it was chosen or reached
  int32_t coins_at_start;
  RoundClear last_clear;  // for the round clear screen and the records
  // The report of everything played since the program started.
  int32_t clear_count;
  RoundClear clears[RUN_CLEAR_SLOTS];
  int32_t miss_count;
  int32_t finished_run_frames;  // the last finished story run's total; 0 for none
  int32_t finished_runs;
};
extern RunTimerState run_timer;

void ResetRunTimer();
// A round set up: its attempt's count starts at 0. A round reached from the title or the menu
// (not from an outcome screen) also ends any story run timed so far.
void StartRoundTiming();
// An outcome screen hands over to the next attempt or round: the run goes on.
void ContinueRunTiming();
// One play frame ran (the first one of a story game starts the run).
void CountPlayFrame();
// A frame of the story run outside play: an intro, the goal's pause, an outcome screen.
void CountRunFrame();
// The goal took the character in this frame.
void EndRoundAtGoal();
void CountMiss();
// Game over, or a way back to the title: the run ends untimed.
void StopRunTiming();

// m:ss.cc (minutes unbounded); out holds at least 16 bytes.
void FormatFrames(int32_t frames, char* out, int capacity);

// The HUD's timer: a framed box in the top row between the assist's coin count and the carried
// tool, over the border wall (as the coin count). Story: the run's time; free mode: the
// attempt's.
constexpr int HUD_TIMER_LEFT = 502;
constexpr int HUD_TIMER_RIGHT = 598;
constexpr int HUD_TIMER_BOTTOM = 32;
void DrawHudTimer();
