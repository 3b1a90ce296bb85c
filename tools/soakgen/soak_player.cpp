// SPDX-License-Identifier: GPL-3.0-or-later
#include "soak_player.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <deque>
#include <fstream>
#include <random>
#include <sstream>
#include <string_view>
#include <vector>

#include "platform/kit.h"
#include "core/key_bindings.h"
#include "screens/editor.h"
#include "screens/key_config.h"
#include "screens/options.h"
#include "screens/pause_menu.h"
#include "screens/title_menu.h"
#include "playback/recording.h"
#include "playback/script.h"
#include "loop/game.h"
#include "core/scene_state.h"
#include "world/round_records.h"
#include "world/stage_edit.h"
#include "world/stage_packs.h"
#include "playback/trace.h"
#include "play/ghost.h"

namespace {

// Every scene; quit is never chosen.
constexpr int kSceneCount = SCENE_EDITOR + 1;

// What the player sets out to do each time it stands on the main list. Free play and the
// story game come twice in every round of missions: the player is biased toward play.
enum Mission {
  kTitle,
  kTutorial,
  kKeyConfig,
  kFreePlay,
  kFreeSolve,
  kStory,
  kAllClear,
  kEditor,    // make a stage, try it, save it into a pack, leave
  kPackPlay,  // free mode on a stage pack (the installed one, or one the editor saved)
  kOptions,   // the options screen: any entry but the language changed, then back
};
constexpr Mission kMissionCycle[] = {kTitle,     kTutorial,  kKeyConfig, kFreePlay, kFreePlay,
                                     kFreeSolve, kFreeSolve, kStory,     kStory,    kAllClear,
                                     kEditor,    kPackPlay,  kOptions};

// The first round of missions, in order, before the rest of the cycle: a round solved twice
// in free mode shows its records and the first clear's ghost. The tutorial comes again right
// before the last, the story game.
constexpr Mission kFirstMissions[] = {kTutorial, kEditor,  kFreeSolve, kAllClear,
                                      kPackPlay, kOptions, kFreeSolve, kStory};
constexpr size_t kTutorialAgainAt = std::size(kFirstMissions) - 1;

// What an editor mission does with its menu, one after another: edits come between them.
enum EditorStep { kEditorTry, kEditorSave, kEditorLeave, kEditorSteps };

// Rounds without enemies (whose facing is random) and with a clearing script that starts
// when the round timer does: those the player can clear by script in any run.
constexpr int kSolvableRounds[] = {8, 10, 12, 14};
constexpr int kLastRound = STAGE_COUNT - 1;

constexpr int kPauseContinue = PAUSE_ENTRY_CONTINUE;
constexpr int kPauseSave = PAUSE_ENTRY_SAVE;
constexpr int kPauseMenu = PAUSE_ENTRY_BACK_TO_MENU;
constexpr int kPauseKeyConfig = PAUSE_ENTRY_KEY_CONFIG;

struct Input {
  std::vector<int> keys;
  bool moves_mouse = false;
  int mouse_x = 0, mouse_y = 0;
  int buttons = 0;
};

class SoakPlayer {
 public:
  explicit SoakPlayer(const SoakOptions& options) : options_(options), rng_(options.seed) {}

  int Run() {
    if (!LoadSolutions()) return 1;
    RecordingHeader header;
    if (!recorder_.Open(options_.script_path, header)) {
      std::fprintf(stderr, "zelvane-soakgen: cannot write %s\n", options_.script_path.c_str());
      return 1;
    }
    if (!options_.trace_path.empty() && !trace_.Open(options_.trace_path.c_str())) {
      std::fprintf(stderr, "zelvane-soakgen: cannot write %s\n", options_.trace_path.c_str());
      return 1;
    }
    // The first round of missions steers toward every scene and screen: the tutorial first,
    // then those that reach the rarest ones, each once, and the tutorial again before the
    // story game that ends in the game over (the two pages it holds while read then come on
    // top of what the other screens left behind, so the peak memory after the first visits is
    // what the run should stay at); later rounds are shuffled. It reaches them all within
    // 25,000 frames whatever the seed (tools/soak's REACH_BUDGET).
    std::shuffle(cycle_.begin(), cycle_.end(), rng_);
    auto front = cycle_.begin();
    for (Mission m : kFirstMissions) {
      const auto at = std::find(front, cycle_.end(), m);
      std::rotate(front, at, at + 1);
      ++front;
    }
    cycle_.insert(cycle_.begin() + kTutorialAgainAt, kTutorial);
    KitSetHeadless(1);
    KitSetSeed(options_.seed);
    KitSetFlipHook(&SoakPlayer::OnFlip, this);
    recorder_.AddFrame(input_);  // the first frame holds nothing
    const int result = GameMain();
    KitSetFlipHook(nullptr, nullptr);
    const bool written = recorder_.Close() && (!trace_.is_open() || trace_.Close());

    if (ghost_frame_ > 0) {
      std::printf("ghost shown from frame %lld\n", static_cast<long long>(ghost_frame_));
    }
    std::printf("frames %lld, scenes reached:", static_cast<long long>(frame_));
    for (int s = 0; s < kSceneCount; ++s) {
      if (reached_[s])
        std::printf(" %d (frame %lld)", s, static_cast<long long>(first_reached_[s]));
    }
    std::printf("\n");
    if (result != 0 || !written || frame_ < options_.frames) {
      std::fprintf(stderr, "zelvane-soakgen: the game stopped after frame %lld\n",
                   static_cast<long long>(frame_));
      return 1;
    }
    return 0;
  }

 private:
  static void OnFlip(int frame, void* user) { static_cast<SoakPlayer*>(user)->AfterFlip(frame); }

  bool LoadSolutions() {
    for (int round : kSolvableRounds) {
      char name[32];
      std::snprintf(name, sizeof name, "/stage%02d.txt", round + 1);
      std::ifstream in(options_.solutions_dir + name);
      std::stringstream text;
      text << in.rdbuf();
      std::vector<ScriptStep> steps;
      ScriptError error;
      if (!in || !ParseScript(text.str(), &steps, &error)) {
        std::fprintf(stderr, "zelvane-soakgen: cannot read the clearing script %s%s\n",
                     options_.solutions_dir.c_str(), name);
        return false;
      }
      // Only what comes after the round timer starts: the rest is menu navigation.
      size_t start = steps.size();
      for (size_t i = 0; i < steps.size(); ++i) {
        if (steps[i].kind == ScriptStep::Kind::kUntil &&
            steps[i].condition == "round_timer < 3600") {
          start = i + 1;
        }
      }
      solutions_[round].assign(steps.begin() + static_cast<long>(start), steps.end());
    }
    return true;
  }

  void AfterFlip(int frame) {
    frame_ = frame;
    if (trace_.is_open()) trace_.WriteFrame(frame);
    if (ghost_frame_ == 0 && scene == SCENE_PLAY && ghost.shown) ghost_frame_ = frame;
    if (scene < kSceneCount && !reached_[scene]) {
      reached_[scene] = true;
      first_reached_[scene] = frame;
    }
    const double timer = round_state.round_timer;
    timer_frozen_ = scene == SCENE_PLAY && timer < 3600 && timer == last_timer_;
    last_timer_ = timer;
    texts_.clear();
    for (int i = 0; i < KitFrameTextCount(); ++i) texts_.emplace_back(KitFrameText(i));
    if (frame >= options_.frames) {
      KitCloseWindow();
      return;
    }
    const Input next = NextInput();
    input_ = KitInput{};
    for (int key : next.keys) input_.keys[key & 0xff] = 1;
    if (next.moves_mouse) {
      mouse_x_ = next.mouse_x;
      mouse_y_ = next.mouse_y;
    }
    input_.mouse_x = mouse_x_;
    input_.mouse_y = mouse_y_;
    input_.buttons = next.buttons;
    KitSetInput(&input_);
    recorder_.AddFrame(input_);
  }

  bool Shows(std::string_view text) const {
    for (const std::string& t : texts_) {
      if (t == text) return true;
    }
    return false;
  }

  int Chance(int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng_); }
  int Between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
  int Key(int slot) const { return KeyBindings[slot]; }

  void Wait(int frames) {
    for (int i = 0; i < frames; ++i) queue_.push_back(Input{});
  }
  void Tap(int key) {
    queue_.push_back(Input{{key}});
    queue_.push_back(Input{});
  }

  Input NextInput() {
    if (solving_) {
      Input input;
      if (SolveStep(&input)) return input;
    }
    if (queue_.empty()) Plan();
    // A clearing script starts on the frame after the one its round's timer started in, as
    // in the script itself: one frame late, a precise script no longer clears.
    if (solving_) {
      Input input;
      if (SolveStep(&input)) return input;
    }
    if (queue_.empty()) Wait(1);
    Input input = queue_.front();
    queue_.pop_front();
    return input;
  }

  // ---- clearing scripts --------------------------------------------------------------

  // The input of the clearing script's next frame; false once it is over or has failed.
  bool SolveStep(Input* input) {
    const std::vector<ScriptStep>& steps = solutions_[solve_round_];
    if (scene != SCENE_PLAY) solving_ = false;
    while (solving_ && step_ < steps.size()) {
      const ScriptStep& step = steps[step_];
      if (step.kind == ScriptStep::Kind::kUntil && step_frames_ > 0) {
        if (Compare(ReadTraceField(step.field, frame_), step.op, step.value)) {
          NextStep();
          continue;
        }
        if (step_frames_ >= step.max_frames) break;  // off the script: play on at random
      } else if (step.kind == ScriptStep::Kind::kFrames && step_frames_ >= step.frames) {
        NextStep();
        continue;
      }
      ++step_frames_;
      input->keys.assign(step.keys.begin(), step.keys.end());
      input->moves_mouse = step.moves_mouse;
      input->mouse_x = step.mouse_x;
      input->mouse_y = step.mouse_y;
      input->buttons = step.buttons;
      return true;
    }
    solving_ = false;
    return false;
  }

  void NextStep() {
    ++step_;
    step_frames_ = 0;
  }

  // ---- planning: a few frames of input from what the game shows now --------------------

  void Plan() {
    const bool on_main_list = scene == SCENE_MENU && MenuState.screen == MENU_SCREEN_MAIN_LIST;
    if (!on_main_list) left_list_ = true;
    switch (scene) {
      case SCENE_TITLE:
        Wait(Between(0, 40));
        Tap(Key(KEY_OK));
        return;
      case SCENE_MENU:
        if (MenuState.screen == MENU_SCREEN_MAIN_LIST) return PlanMainList();
        if (MenuState.screen == MENU_SCREEN_FREE_MODE) return PlanFreeSelect();
        if (MenuState.screen == MENU_SCREEN_PACK_CHOICE) return PlanPackChoice();
        if (MenuState.screen == MENU_SCREEN_OPTIONS) return PlanOptions();
        return PlanKeyConfig(MenuState.cursor, MenuState.mode);
      case SCENE_EDITOR:
        return PlanEditor();
      case SCENE_PLAY:
        return PlanPlay();
      case SCENE_MISS:
        Wait(8);
        Tap(Key(KEY_OK));
        return;
      case SCENE_TUTORIAL:
        return PlanTutorial();
      default:  // round clear, all clear, game over: a key now and then until they take it
        Wait(20);
        Tap(Key(KEY_OK));
        return;
    }
  }

  void PlanMainList() {
    if (MenuState.mode == MAIN_MODE_NEW_OR_LOAD) {
      const int want = mission_ == kAllClear ? 1 : 0;
      Tap(MenuState.choice == want ? Key(KEY_OK) : Key(KEY_DOWN));
      return;
    }
    if (left_list_ && !(mission_ == kAllClear && all_clear_phase_ == 1)) {
      mission_ = cycle_[next_mission_++];
      if (next_mission_ == cycle_.size()) {
        next_mission_ = 0;
        if (cycle_.size() > std::size(kMissionCycle)) {
          cycle_.erase(cycle_.begin() + kTutorialAgainAt);  // in the first round only
        }
        std::shuffle(cycle_.begin(), cycle_.end(), rng_);
      }
      left_list_ = false;
      all_clear_phase_ = 0;
      tutorial_turns_ = Between(1, 8);
      key_config_moves_ = Between(2, 10);
      play_budget_ = Between(1500, 6000);
      leaving_ = false;
      tried_solve_ = false;
      editor_step_ = 0;
      editor_undos_ = 0;
      editor_edits_ = Between(10, 80);
      editor_list_moves_ = Chance(3) == 0 ? Between(1, 6) : 0;
    }
    if (mission_ == kTitle) {
      Wait(Between(0, 20));
      Tap(Key(KEY_CANCEL));
      return;
    }
    int entry = MAIN_ENTRY_START;
    if (mission_ == kTutorial) entry = MAIN_ENTRY_TUTORIAL;
    if (mission_ == kKeyConfig) entry = MAIN_ENTRY_KEY_CONFIG;
    if (mission_ == kFreePlay || mission_ == kFreeSolve || mission_ == kPackPlay) {
      entry = MAIN_ENTRY_FREE_MODE;
    }
    if (mission_ == kEditor) entry = MAIN_ENTRY_EDITOR;
    if (mission_ == kOptions) {
      entry = MAIN_ENTRY_OPTIONS;
      options_cursor_ = 0;  // the screen opens on its first entry
      options_moves_ = Between(3, 15);
    }
    if (mission_ == kAllClear && all_clear_phase_ == 0) entry = MAIN_ENTRY_FREE_MODE;
    if (mission_ == kAllClear && all_clear_phase_ == 1) {
      all_clear_phase_ = 2;  // load the save made in free mode and clear it as a story game
      left_list_ = true;
    }
    Wait(Between(0, 6));
    Tap(MenuState.cursor == entry ? Key(KEY_OK) : Key(KEY_DOWN));
  }

  void PlanFreeSelect() {
    if (target_round_ < 0) {
      if (mission_ == kFreeSolve) {
        // The second free solve plays the first one's round again: its records and ghost.
        target_round_ = free_solves_++ == 1 && first_solve_round_ >= 0 ? first_solve_round_
                                                                       : kSolvableRounds[Chance(4)];
        if (first_solve_round_ < 0) first_solve_round_ = target_round_;
      } else if (mission_ == kAllClear) {
        target_round_ = kLastRound;
      } else {
        target_round_ = Chance(RoundCount());
      }
    }
    if (MenuState.cursor != target_round_) {
      Tap(Chance(3) == 0 ? Key(KEY_RIGHT) : Key(KEY_DOWN));
      return;
    }
    Tap(Key(KEY_OK));
    solve_pending_ = mission_ == kFreeSolve;
    target_round_ = -1;
  }

  // Which stages: the built-in rounds first, then every pack found. Only a pack mission
  // picks a pack; every other one wants the built-in rounds its clearing scripts are for.
  void PlanPackChoice() {
    if (target_pack_ < 0) target_pack_ = mission_ == kPackPlay ? 1 + Chance(Packs.count) : 0;
    if (MenuState.cursor != target_pack_) {
      Tap(Key(KEY_DOWN));
      return;
    }
    Tap(Key(KEY_OK));
    target_pack_ = -1;
  }

  // The options: up and down the entries, a value changed now and then, never the language
  // (the player reads the Japanese texts), then Cancel. The screen keeps its cursor to
  // itself, so the player counts its own steps.
  void PlanOptions() {
    if (options_moves_-- <= 0) {
      Tap(Key(KEY_CANCEL));
      return;
    }
    if (Chance(2) == 0 && options_cursor_ != OPTIONS_ENTRY_LANGUAGE &&
        options_cursor_ != OPTIONS_ENTRY_BACK) {
      Tap(Chance(2) ? Key(KEY_LEFT) : Key(KEY_RIGHT));
      return;
    }
    const bool down = Chance(3) != 0;
    Tap(down ? Key(KEY_DOWN) : Key(KEY_UP));
    options_cursor_ =
        (options_cursor_ + (down ? 1 : OPTIONS_ENTRY_COUNT - 1)) % OPTIONS_ENTRY_COUNT;
  }

  // ---- the stage editor ----------------------------------------------------------------

  void PlanEditor() {
    switch (Editor.mode) {
      case EDITOR_MODE_OPEN:  // a new stage, or now and then one further down the list
        Tap(editor_list_moves_-- > 0 ? Key(KEY_DOWN) : Key(KEY_OK));
        return;
      case EDITOR_MODE_EDIT:
        if (editor_edits_-- > 0) return EditBurst();
        Tap(Key(KEY_OPTION));
        return;
      case EDITOR_MODE_MENU:
        return PlanEditorMenu();
      case EDITOR_MODE_SETTINGS:
        Tap(Chance(4) == 0 ? Key(KEY_CANCEL)
                           : (std::array<int, 4>{Key(KEY_LEFT), Key(KEY_RIGHT), Key(KEY_UP),
                                                 Key(KEY_DOWN)})[Chance(4)]);
        return;
      case EDITOR_MODE_LEAVE:
        Tap(Editor.leave_choice != 0 ? Key(KEY_LEFT) : Key(KEY_OK));
        return;
      case EDITOR_MODE_SAVE_TO:
        Tap(Chance(3) == 0 ? Key(KEY_DOWN) : Key(KEY_OK));
        return;
      default:  // a new pack's title: a few characters, then Option twice
        if (Editor.name_length < 1 || (Editor.name_length < 6 && Chance(3) != 0)) {
          const int moves[] = {Key(KEY_LEFT), Key(KEY_RIGHT), Key(KEY_UP), Key(KEY_DOWN)};
          Tap(moves[Chance(4)]);
          Tap(Key(KEY_OK));
          return;
        }
        Tap(Key(KEY_OPTION));
        return;
    }
  }

  // The menu's next step; a settings visit, an undo or a fill now and then on the way.
  void PlanEditorMenu() {
    int target = EDITOR_MENU_RESUME;
    // A stage that breaks a rule is undone step by step, nothing in between, until it can
    // be tried; one the history cannot mend is saved as a draft instead.
    const bool mending = editor_step_ == kEditorTry && !StageEdit.rules_kept;
    if (mending && ++editor_undos_ > 2 * EDIT_HISTORY) editor_step_ = kEditorSave;
    const int detour = mending ? -1 : Chance(6);
    if (detour == 0) {
      target = EDITOR_MENU_SETTINGS;
    } else if (detour == 1) {
      target = (std::array<int, 4>{EDITOR_MENU_UNDO, EDITOR_MENU_REDO, EDITOR_MENU_FILL,
                                   EDITOR_MENU_COPY_LAYER})[Chance(4)];
    } else if (editor_step_ == kEditorTry && !StageEdit.rules_kept) {
      target = EDITOR_MENU_UNDO;
    } else if (editor_step_ == kEditorTry) {
      target = Chance(3) == 0 ? EDITOR_MENU_TRY_FROM_CURSOR : EDITOR_MENU_TRY_FROM_START;
    } else if (editor_step_ == kEditorSave) {
      target = EDITOR_MENU_SAVE;
    } else {
      target = EDITOR_MENU_LEAVE;
    }
    if (editor_menu_target_ < 0) editor_menu_target_ = target;
    if (Editor.menu_cursor != editor_menu_target_) {
      Tap(Key(KEY_DOWN));
      return;
    }
    Tap(Key(KEY_OK));
    // A try counts once it has begun (see PlanPlay): a stage that breaks a rule is refused.
    if (editor_menu_target_ == EDITOR_MENU_SAVE || editor_menu_target_ == EDITOR_MENU_LEAVE) {
      editor_step_ = std::min(editor_step_ + 1, static_cast<int>(kEditorLeave));
    }
    editor_menu_target_ = -1;
    editor_edits_ = mending ? 0 : Between(5, 40);
  }

  // A few frames of editing: the cursor moved, a tile painted or erased, the layer or the
  // tool changed, or the pointer painting with a click or a drag.
  void EditBurst() {
    const int pick = Chance(10);
    if (pick < 4) {
      const int moves[] = {Key(KEY_LEFT), Key(KEY_RIGHT), Key(KEY_UP), Key(KEY_DOWN)};
      const int key = moves[Chance(4)];
      for (int i = Between(1, 20); i > 0; --i) queue_.push_back(Input{{key}});
      queue_.push_back(Input{});
    } else if (pick < 6) {
      Tap(Key(KEY_OK));
    } else if (pick == 6) {
      Tap(Key(KEY_ITEM_USE));
    } else if (pick == 7) {
      Tap(Chance(2) ? Key(KEY_MAP_CHANGE) : Key(KEY_GIVE_UP));
    } else {
      Input press;
      press.moves_mouse = true;
      press.mouse_x = Between(0, 639);
      press.mouse_y = Between(0, 479);
      press.buttons = Chance(4) == 0 ? 2 : 1;
      queue_.push_back(press);
      for (int i = Between(0, 12); i > 0; --i) {  // a drag
        press.mouse_x = std::clamp(press.mouse_x + Between(-16, 16), 0, 639);
        press.mouse_y = std::clamp(press.mouse_y + Between(-16, 16), 0, 479);
        queue_.push_back(press);
      }
      queue_.push_back(Input{});
    }
  }

  // The menu's key configuration: its row and state are MenuState's cursor and mode.
  void PlanKeyConfig(int row, int state) {
    if (state == KEY_CONFIG_WAITING) {  // the key already bound, so play keys stay put
      Tap(Key(row));
      return;
    }
    if (state == KEY_CONFIG_SAVE_PROMPT) {
      if (Chance(2)) Tap(Key(KEY_RIGHT));
      Tap(Key(KEY_OK));
      return;
    }
    if (key_config_moves_ > 0) {
      --key_config_moves_;
      const int pick = Chance(4);
      if (pick == 0 && row < ACTION_COUNT) {
        Tap(Key(KEY_OK));
      } else {
        Tap(pick == 1 ? Key(KEY_UP) : Key(KEY_DOWN));
      }
      return;
    }
    // Leave by saving on the last row, or by Cancel.
    if (Chance(2) == 0 || row == KEY_CONFIG_ROW_SAVE_AND_LEAVE) {
      Tap(row == KEY_CONFIG_ROW_SAVE_AND_LEAVE ? Key(KEY_OK) : Key(KEY_UP));
    } else {
      Tap(Key(KEY_CANCEL));
    }
  }

  void PlanTutorial() {
    if (tutorial_turns_-- > 0) {
      const int keys[] = {Key(KEY_LEFT), Key(KEY_RIGHT), Key(KEY_OK)};
      Tap(keys[Chance(3)]);
      Wait(Between(2, 40));
      return;
    }
    Tap(Key(KEY_CANCEL));
  }

  void PlanPlay() {
    // The pause menu and what it opens freeze the round: the timer stands still. They are
    // followed by what was pressed, so that the player finds its way without any text.
    if (timer_frozen_) {
      if (Shows("ゲームを保存しますか？")) {
        if (Chance(2)) Tap(Key(KEY_LEFT));
        Tap(Key(KEY_OK));
      } else if (pause_key_config_) {
        if (Shows("セーブしますか？")) {
          Tap(Key(KEY_OK));
        } else if (key_config_moves_-- > 0) {
          Tap(Chance(2) ? Key(KEY_UP) : Key(KEY_DOWN));
        } else {
          Tap(Key(KEY_CANCEL));  // nothing changed: it closes at once
          pause_key_config_ = false;
        }
      } else {
        PlanPause();
      }
      return;
    }
    pause_cursor_ = kPauseContinue;
    pause_key_config_ = false;
    if (mission_ == kEditor && editor_step_ == kEditorTry) editor_step_ = kEditorSave;

    // The round intro runs before the timer does.
    const bool timer_running = round_state.round_timer < 3600;
    if (!timer_running) {
      Wait(1);
      return;
    }
    if (solve_pending_ || (mission_ == kAllClear && all_clear_phase_ == 2 && !tried_solve_)) {
      solve_pending_ = false;
      tried_solve_ = true;
      solving_ = true;
      solve_round_ = progress.round;
      step_ = 0;
      step_frames_ = 0;
      if (solutions_[solve_round_].empty()) {
        solving_ = false;
        Wait(1);
      }
      return;
    }
    if (mission_ == kAllClear && all_clear_phase_ == 0) leaving_ = true;  // pause, save, leave
    play_budget_ -= 20;
    if (play_budget_ < 0 && progress.free_mode) leaving_ = true;
    if (leaving_ || Chance(60) == 0) {
      Tap(Key(KEY_OPTION));
      return;
    }
    if (!progress.free_mode && Chance(mission_ == kStory ? 25 : 120) == 0) {
      Tap(Key(KEY_GIVE_UP));
      return;
    }
    PlayBurst();
  }

  void PlanPause() {
    if (leaving_ && mission_ == kAllClear && all_clear_phase_ == 0 && !saved_) {
      return MovePauseTo(kPauseSave, [this] { saved_ = true; });
    }
    if (leaving_) {
      return MovePauseTo(kPauseMenu, [this] {
        if (mission_ == kAllClear && all_clear_phase_ == 0) all_clear_phase_ = 1;
        saved_ = false;
        leaving_ = false;
      });
    }
    if (pause_plan_ < 0) pause_plan_ = Chance(4);
    switch (pause_plan_) {
      case 0:
        pause_plan_ = -1;
        Tap(Chance(2) ? Key(KEY_CANCEL) : Key(KEY_OK));  // both continue from the top
        if (pause_cursor_ != kPauseContinue) Tap(Key(KEY_CANCEL));
        return;
      case 1:
        return MovePauseTo(kPauseSave, [this] { pause_plan_ = 0; });
      default:
        key_config_moves_ = Between(1, 6);
        return MovePauseTo(kPauseKeyConfig, [this] {
          pause_plan_ = 0;
          pause_key_config_ = true;
        });
    }
  }

  template <typename Done>
  void MovePauseTo(int entry, Done done) {
    if (pause_cursor_ != entry) {
      Tap(Key(KEY_DOWN));
      pause_cursor_ = (pause_cursor_ + 1) % PAUSE_ENTRY_COUNT;
      return;
    }
    Tap(Key(KEY_OK));
    done();
  }

  // A stretch of play: a direction held, a jump, a layer change, a tool, a click.
  void PlayBurst() {
    const int length = Between(4, 40);
    const int direction = Chance(20) < 9   ? Key(KEY_MOVE_RIGHT)
                          : Chance(10) < 6 ? Key(KEY_MOVE_LEFT)
                                           : -1;
    const int jump_frames = Chance(3) == 0 ? Between(1, 20) : 0;
    const bool crouch = Chance(15) == 0;
    const int tap = Chance(4) == 0 ? (std::array<int, 3>{Key(KEY_MAP_CHANGE), Key(KEY_ITEM_PICK),
                                                         Key(KEY_ITEM_USE)})[Chance(3)]
                                   : -1;
    const bool click = Chance(8) == 0;
    for (int i = 0; i < length; ++i) {
      Input input;
      if (direction >= 0) input.keys.push_back(direction);
      if (i < jump_frames) input.keys.push_back(Key(KEY_JUMP));
      if (crouch) input.keys.push_back(Key(KEY_CROUCH));
      if (i == 0 && tap >= 0) input.keys.push_back(tap);
      if (click && i == 0) {
        input.moves_mouse = true;
        input.mouse_x = Between(0, 639);
        input.mouse_y = Between(0, 479);
      }
      if (click && i < 2) input.buttons = Chance(3) == 0 ? 2 : 1;
      queue_.push_back(input);
    }
  }

  SoakOptions options_;
  std::mt19937 rng_;
  ScriptRecorder recorder_;
  TraceWriter trace_;
  KitInput input_{};
  int mouse_x_ = 0, mouse_y_ = 0;
  int64_t frame_ = 0;
  bool reached_[kSceneCount] = {};
  int64_t first_reached_[kSceneCount] = {};
  std::vector<std::string> texts_;
  std::deque<Input> queue_;

  std::vector<Mission> cycle_{std::begin(kMissionCycle), std::end(kMissionCycle)};
  size_t next_mission_ = 0;
  Mission mission_ = kTitle;
  bool left_list_ = true;
  int all_clear_phase_ = 0;  // 0 save round 15 in free mode, 1 back at the list, 2 load it
  bool saved_ = false;
  bool leaving_ = false;
  int play_budget_ = 0;
  int tutorial_turns_ = 0;
  int key_config_moves_ = 0;
  int target_round_ = -1;
  int target_pack_ = -1;
  int options_cursor_ = 0;
  int options_moves_ = 0;
  int64_t ghost_frame_ = 0;
  int free_solves_ = 0;
  int first_solve_round_ = -1;
  int editor_step_ = 0;  // an EditorStep
  int editor_edits_ = 0;
  int editor_list_moves_ = 0;
  int editor_menu_target_ = -1;
  int editor_undos_ = 0;
  double last_timer_ = -1;
  bool timer_frozen_ = false;
  int pause_cursor_ = kPauseContinue;
  int pause_plan_ = -1;
  bool pause_key_config_ = false;

  std::vector<ScriptStep> solutions_[STAGE_COUNT];
  bool solve_pending_ = false;
  bool tried_solve_ = false;
  bool solving_ = false;
  int solve_round_ = 0;
  size_t step_ = 0;
  int64_t step_frames_ = 0;
};

}  // namespace

int RunSoakPlayer(const SoakOptions& options) {
  SoakPlayer player(options);
  return player.Run();
}
