// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/runner.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/kit.h"
#include "loop/game.h"
#include "playback/capture.h"

namespace {

// Through a temporary name, so that a failed write leaves no truncated picture behind.
bool SaveShot(const std::string& path) {
  const std::string temporary = path + ".part";
  std::error_code ec;
  if (KitSaveScreenPng(temporary.c_str()) == 0) {
    std::filesystem::rename(temporary, path, ec);
    if (!ec) return true;
  }
  std::filesystem::remove(temporary, ec);
  return false;
}

class Runner {
 public:
  explicit Runner(const ReplayRun& run)
      : run_(run),
        shots_(run.shots),
        uses_pad_(std::any_of(run.steps.begin(), run.steps.end(),
                              [](const ScriptStep& step) { return step.uses_pad; })) {
    std::stable_sort(shots_.begin(), shots_.end(),
                     [](const FrameShot& a, const FrameShot& b) { return a.frame < b.frame; });
  }

  int Run() {
    EnterStep(0);
    if (run_.windowed) {
      KitSetScriptedInput(1);
    } else {
      KitSetHeadless(1);
    }
    if (run_.has_seed) KitSetSeed(run_.seed);
    if (!capture_.Start("zelvane-replay", run_.record_path, run_.trace_path, false)) {
      return kExitBadInput;
    }
    KitSetFlipHook(&Runner::OnFlip, this);
    // A window that is watched may stand still for as long as its viewer likes.
    if (!run_.windowed) KitSetHangHook(&Runner::OnHang, this, kHangLimit);
    const int result = run_.game ? run_.game() : GameMain();
    KitSetFlipHook(nullptr, nullptr);
    KitSetHangHook(nullptr, nullptr, 0);

    int code = exit_code_;
    if (!stopped_ && run_.has_script && step_ < run_.steps.size() &&
        run_.steps[step_].kind == ScriptStep::Kind::kUntil) {
      // The game quit by itself (Escape, "終了") while the script still waited.
      const ScriptStep& step = run_.steps[step_];
      std::fprintf(stderr,
                   "zelvane-replay: line %d: the game ended after frame %lld before "
                   "'until %s' came true\n",
                   step.line, static_cast<long long>(frame_), step.condition.c_str());
      code = kExitUntilFailed;
    }
    if (result != 0) {
      const char* why = KitStartError();
      std::fprintf(stderr, "zelvane-replay: the game could not start the kit%s%s\n",
                   why[0] != '\0' ? ": " : "", why);
      code = std::max(code, static_cast<int>(kExitOutputFailed));
    }
    if (!capture_.Finish() && code == kExitOk) code = kExitOutputFailed;
    for (size_t i = next_shot_; i < shots_.size(); ++i) {
      std::fprintf(stderr,
                   "zelvane-replay: the run ended after frame %lld, before frame %lld (%s)\n",
                   static_cast<long long>(frame_), static_cast<long long>(shots_[i].frame),
                   shots_[i].path.c_str());
      if (code == kExitOk) code = kExitOutputFailed;
    }
    if (shot_failed_ && code == kExitOk) code = kExitOutputFailed;
    if (run_.frames_played) *run_.frames_played = frame_;
    return code;
  }

 private:
  static void OnFlip(int frame, void* user) { static_cast<Runner*>(user)->AfterFlip(frame); }

  static void OnHang(void* user) {
    Runner& self = *static_cast<Runner*>(user);
    std::fprintf(stderr,
                 "zelvane-replay: the game stopped drawing frames after frame %lld "
                 "(%d message checks without a flip)\n",
                 static_cast<long long>(self.frame_), kHangLimit);
    // Closing the window ends the frame loop, which returns as it does at any other end.
    self.Stop(kExitHang);
  }

  // Makes steps_[index] (or the first later step that lasts any frames) the current one
  // and puts its input in place; past the end the script is over.
  void EnterStep(size_t index) {
    step_ = index;
    elapsed_ = 0;
    if (!run_.has_script) {
      input_ = KitInput{};
      input_.mouse_x = mouse_x_;
      input_.mouse_y = mouse_y_;
      KitSetInput(&input_);
      return;
    }
    while (step_ < run_.steps.size()) {
      const ScriptStep& step = run_.steps[step_];
      if (step.moves_mouse) {
        mouse_x_ = step.mouse_x;
        mouse_y_ = step.mouse_y;
      }
      if (step.kind == ScriptStep::Kind::kUntil || step.frames > 0) break;
      ++step_;
    }
    input_ = KitInput{};
    input_.mouse_x = mouse_x_;
    input_.mouse_y = mouse_y_;
    if (step_ >= run_.steps.size()) {
      Stop(kExitOk);
      return;
    }
    const ScriptStep& step = run_.steps[step_];
    for (uint8_t code : step.keys) input_.keys[code] = 1;
    input_.buttons = step.buttons;
    input_.pad_last = step.pad_last ? 1 : 0;
    // A script that uses the pad anywhere has it plugged in from the first frame to the end.
    KitPadInput& pad = input_.pads[0];
    pad.attached = uses_pad_;
    pad.buttons = step.pad_buttons;
    std::copy(std::begin(step.pad_axes), std::end(step.pad_axes), pad.axes);
    KitSetInput(&input_);
  }

  // Closes the window: the game finishes its frame and ends normally.
  void Stop(int code) {
    if (stopped_) return;
    stopped_ = true;
    exit_code_ = code;
    input_ = KitInput{};
    input_.mouse_x = mouse_x_;
    input_.mouse_y = mouse_y_;
    KitSetInput(&input_);
    KitCloseWindow();
  }

  void AfterFlip(int frame) {
    // Flips after the window closed belong to no script; they are not recorded.
    if (stopped_) return;
    frame_ = frame;
    capture_.CaptureFrame(frame);
    for (; next_shot_ < shots_.size() && shots_[next_shot_].frame <= frame; ++next_shot_) {
      const FrameShot& shot = shots_[next_shot_];
      if (shot.frame != frame) continue;
      if (!SaveShot(shot.path)) {
        std::fprintf(stderr, "zelvane-replay: cannot write frame %d to %s\n", frame,
                     shot.path.c_str());
        shot_failed_ = true;
      }
    }
    AdvanceScript(frame);
    if (!stopped_ && run_.max_frames > 0 && frame >= run_.max_frames) Stop(kExitOk);
  }

  void AdvanceScript(int frame) {
    if (!run_.has_script) return;
    const ScriptStep& step = run_.steps[step_];
    ++elapsed_;
    if (step.kind == ScriptStep::Kind::kFrames) {
      if (elapsed_ >= step.frames) EnterStep(step_ + 1);
      return;
    }
    if (Compare(ReadTraceField(step.field, frame), step.op, step.value)) {
      EnterStep(step_ + 1);
    } else if (elapsed_ >= step.max_frames) {
      std::fprintf(stderr,
                   "zelvane-replay: line %d: 'until %s' still false after %lld frames "
                   "(at frame %d)\n",
                   step.line, step.condition.c_str(), static_cast<long long>(step.max_frames),
                   frame);
      Stop(kExitUntilFailed);
    }
  }

  const ReplayRun& run_;
  std::vector<FrameShot> shots_;  // in frame order
  bool uses_pad_ = false;
  size_t next_shot_ = 0;
  bool shot_failed_ = false;
  PlayCapture capture_;
  KitInput input_{};
  int mouse_x_ = 0, mouse_y_ = 0;
  size_t step_ = 0;
  int64_t elapsed_ = 0;  // flips of the current step so far
  int64_t frame_ = 0;
  bool stopped_ = false;
  int exit_code_ = kExitOk;
};

}  // namespace

int RunReplay(const ReplayRun& run) {
  Runner runner(run);
  return runner.Run();
}
