// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/verify.h"

#include <fstream>
#include <iterator>

#include "core/settings.h"
#include "platform/game_paths.h"
#include "platform/kit.h"
#include "play/map_draw.h"
#include "play/run_timer.h"
#include "playback/runner.h"
#include "playback/script.h"
#include "world/records.h"
#include "world/stage_file.h"
#include "world/stage_packs.h"

#ifndef ZELVANE_VERSION
#error "ZELVANE_VERSION is not defined"
#endif

namespace {

// Starts from OpenRoundsHash, folds in the six numbers of each listed clear, then the five totals,
// each fed as its raw bytes. Clears past RUN_CLEAR_SLOTS add nothing directly but still change
// clear_count.
uint64_t RunCheck(int64_t frames) {
  uint64_t hash = OpenRoundsHash();
  // Never more than the slots the clear table holds.
  const int32_t listed =
      run_timer.clear_count < RUN_CLEAR_SLOTS ? run_timer.clear_count : RUN_CLEAR_SLOTS;
  for (int i = 0; i < listed; ++i) {
    const RoundClear& c = run_timer.clears[i];
    const int32_t fields[] = {c.round,  c.free_mode,   c.frames,
                              c.misses, c.coins_taken, c.coins_total};
    for (int32_t field : fields) hash = HashBytes(&field, sizeof field, hash);
  }
  const int64_t totals[] = {frames, run_timer.clear_count, run_timer.miss_count,
                            run_timer.finished_run_frames, run_timer.finished_runs};
  for (int64_t total : totals) hash = HashBytes(&total, sizeof total, hash);
  return hash;
}

const char* OnOff(int value) {
  return value ? "on" : "off";
}

}  // namespace

// VerifyRecording compares this text to the recording's result line character for character, so
// any change to the format makes earlier recordings differ.
std::string RunResultText(int64_t frames) {
  char text[200];
  std::snprintf(text, sizeof text, "frames=%lld clears=%d misses=%d run=%d check=%016llx",
                static_cast<long long>(frames), run_timer.clear_count, run_timer.miss_count,
                run_timer.finished_run_frames, static_cast<unsigned long long>(RunCheck(frames)));
  return text;
}

// Stores the options that VerifyRecording reads back from the header and applies before replaying.
void NoteRunOptions(RecordingHeader* header) {
  header->version = ZELVANE_VERSION;
  header->has_options = true;
  header->assist = show_other_layer ? 1 : 0;
  header->speed = KitGameSpeed();
  header->layer_cue = show_layer_cue ? 1 : 0;
  header->timer = game_settings.timer;
}

int VerifyRecording(const std::string& path, const std::string& data_folder, FILE* out) {
  std::ifstream file(path, std::ios::binary);
  const std::string text((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  // Checked after the read: a file that did not open gives empty text and is reported here.
  if (!file.is_open() || file.bad()) {
    std::fprintf(stderr, "zelvane: cannot read %s\n", path.c_str());
    return VERIFY_BAD_FILE;
  }
  ReplayRun run;
  ScriptError error;
  RecordingHeader header;
  // error.line stays 0 when the script parses but the header does not, which is how the message
  // below picks "bad recording header".
  if (!ParseScript(text, &run.steps, &error) || !ReadRecordingHeader(text, &header)) {
    std::fprintf(stderr, "zelvane: %s:%d: %s\n", path.c_str(), error.line,
                 error.line ? error.message.c_str() : "bad recording header");
    return VERIFY_BAD_FILE;
  }
  if (!header.is_recording) {
    std::fprintf(stderr, "zelvane: %s is not a recording (it lacks the recording's header)\n",
                 path.c_str());
    return VERIFY_BAD_FILE;
  }
  // The save state the run starts from is built from the header and used as the game's save folder
  // for this replay.
  StartStateFolder start_state;
  if (!start_state.Make(header)) {
    std::fprintf(stderr, "zelvane: cannot make a scratch save folder\n");
    return VERIFY_BAD_FILE;
  }
  SetGameFolders(GameFolders{data_folder, start_state.path()});
  // As recorded: the picture's options (the pace does not matter headless).
  show_other_layer = header.assist ? 1 : 0;
  KitSetGameSpeed(header.speed);
  show_layer_cue = header.layer_cue ? 1 : 0;
  game_settings.timer = header.timer;
  // Both are reset so that the counts and the check cover only this replay.
  ResetRunTimer();
  ResetRecords();
  // The packs the game lists from its data folder (a pack of the player's own save folder, or
  // one given by --pack, is not known here).
  FindPacks(nullptr);
  // Taken after FindPacks and before the run.
  const uint64_t built_in_hash = OpenRoundsHash();
  // frames receives the number of the last frame the script played, which feeds both the report
  // and RunResultText.
  run.has_script = true;
  run.has_seed = header.has_seed;
  run.seed = header.seed;
  int64_t frames = 0;
  run.frames_played = &frames;
  const int code = RunReplay(run);

  std::fprintf(out, "recording: %s\n", path.c_str());
  std::fprintf(out, "recorded by: zelvane %s\n",
               header.version.empty() ? "(not recorded)" : header.version.c_str());
  std::fprintf(out, "verified by: zelvane %s\n", ZELVANE_VERSION);
  std::fprintf(out, "built-in stages: %016llx\n", static_cast<unsigned long long>(built_in_hash));
  if (header.has_options) {
    std::fprintf(out, "options: assist %s, speed %d%%, layer cue %s, timer %s\n",
                 OnOff(header.assist), header.speed, OnOff(header.layer_cue), OnOff(header.timer));
  } else {
    std::fprintf(out, "options: (not recorded)\n");
  }
  std::fprintf(out, "frames: %lld\n", static_cast<long long>(frames));
  // Only the clears the table holds are printed; the line after the loop counts the rest.
  const int32_t listed =
      run_timer.clear_count < RUN_CLEAR_SLOTS ? run_timer.clear_count : RUN_CLEAR_SLOTS;
  for (int i = 0; i < listed; ++i) {
    const RoundClear& c = run_timer.clears[i];
    char time[24];
    FormatFrames(c.frames, time, sizeof time);
    std::fprintf(out,
                 "round %2d%s cleared in %s (%d frames), misses %d, coins %d/%d, stage %016llx\n",
                 c.round + 1, c.free_mode ? " (free)" : "", time, c.frames, c.misses, c.coins_taken,
                 c.coins_total, static_cast<unsigned long long>(c.stage_hash));
  }
  if (run_timer.clear_count > listed) {
    std::fprintf(out, "... and %d more clears\n", run_timer.clear_count - listed);
  }
  std::fprintf(out, "rounds cleared: %d\n", run_timer.clear_count);
  std::fprintf(out, "misses: %d\n", run_timer.miss_count);
  if (run_timer.finished_runs > 0) {
    char time[24];
    FormatFrames(run_timer.finished_run_frames, time, sizeof time);
    char begun[64] = "";
    if (!run_timer.run_from_start) {
      std::snprintf(begun, sizeof begun, ", begun at round %d from a saved game",
                    run_timer.run_first_round + 1);
    }
    std::fprintf(out, "story run: finished in %s (%d frames)%s\n", time,
                 run_timer.finished_run_frames, begun);
  } else {
    std::fprintf(out, "story run: not finished\n");
  }

  // A failed `until` still lets the run reach the result comparison, which decides the verdict.
  if (code != kExitOk && code != kExitUntilFailed) {
    std::fprintf(out, "verdict: the run did not play to its end\n");
    return VERIFY_DIFFERS;
  }
  std::string recorded;
  // Without a result line there is nothing to compare the replay with, so it counts as differing.
  if (!ReadRecordingResult(text, &recorded)) {
    std::fprintf(out,
                 "verdict: the recording has no result line: it was cut short (or made by a "
                 "version that wrote none)\n");
    return VERIFY_DIFFERS;
  }
  const std::string replayed = RunResultText(frames);
  if (recorded != replayed) {
    std::fprintf(out,
                 "verdict: the run does not play as recorded\n  recorded: %s\n  replayed: %s\n",
                 recorded.c_str(), replayed.c_str());
    return VERIFY_DIFFERS;
  }
  std::fprintf(out, "verdict: plays to its end as recorded\n");
  return VERIFY_MATCHES;
}
