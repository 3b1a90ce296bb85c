// SPDX-License-Identifier: GPL-3.0-or-later
// Figures for the frame budget: the game logic of one play frame, the whole frame drawn
// by the headless software renderer, start-up to the first title frame, and the one picture
// loaded during play.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

#include "platform/kit.h"
#include "screens/tutorial.h"
#include "play/play_frame.h"
#include "core/key_bindings.h"
#include "core/assets.h"
#include "core/scene_state.h"
#include "world/round_records.h"
#include "play/round_setup.h"

namespace {

bool kit_up = false;

// A scratch game folder: the generated pictures and sounds, an empty save folder. The
// player's key bindings in the build's game folder would change what the runs press.
class ScratchGameFolder {
 public:
  ScratchGameFolder() {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::string pattern = (fs::temp_directory_path(ec) / "zelvane-bench-XXXXXX").string();
    if (ec || mkdtemp(pattern.data()) == nullptr) return;
    path_ = pattern;
    fs::create_directory(path_ / "セーブデータ", ec);
    for (const char* folder : {"画像", "音楽"}) {
      fs::create_directory_symlink(fs::path(ZELVANE_GAME_DIR) / folder, path_ / folder, ec);
    }
  }
  ~ScratchGameFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  ScratchGameFolder(const ScratchGameFolder&) = delete;
  ScratchGameFolder& operator=(const ScratchGameFolder&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

void StartHeadless() {
  if (kit_up) return;
  kit_up = true;
  static ScratchGameFolder folder;
  if (folder.path().empty() || chdir(folder.path().c_str()) != 0) return;
  KitSetHeadless(1);
  KitStart();
  LoadAssets();
  LoadKeyBindings();
}

// What the program does from the kit's start to the title's first flip.
void DrawFirstTitleFrame() {
  KitRewindSound(SoundTable[SND_TITLE]);
  KitClearScreen();
  KitPlaySound(SoundTable[SND_TITLE], KIT_PLAY_LOOP, 0);
  KitDrawImage(0, 0, ImageHandles.title, 1);
  KitDrawText(180, 320, "Prease Push Any Key", KitMakeColor(255, 255, 255), FontHandles.large, 0);
  KitFlip();
}

void BM_StartToFirstTitleFrame(benchmark::State& state) {
  if (kit_up) KitEnd();
  kit_up = false;
  for (auto _ : state) {
    StartHeadless();
    DrawFirstTitleFrame();
    state.PauseTiming();
    KitEnd();
    kit_up = false;
    state.ResumeTiming();
  }
}
BENCHMARK(BM_StartToFirstTitleFrame)->Unit(benchmark::kMillisecond)->Iterations(10);

// A tutorial page (one 640x480 picture) is loaded when it is turned to, during play: the frame
// that opens the tutorial or starts a slide takes this long more.
void BM_LoadTutorialPage(benchmark::State& state) {
  StartHeadless();
  for (auto _ : state) {
    const int page = KitLoadImage(PicturePaths[PICTURE_TUTORIAL_01]);
    state.PauseTiming();
    KitFreeImage(page);
    state.ResumeTiming();
  }
}
BENCHMARK(BM_LoadTutorialPage)->Unit(benchmark::kMillisecond)->Iterations(50);

// Walks right and jumps now and then through the round with the most enemies.
void PlayFrameLogic() {
  static int frame = 0;
  KitInput input = {};
  input.keys[205] = 1;
  if (frame % 50 == 0) input.keys[44] = 1;
  KitSetInput(&input);
  frame++;
  UpdatePlayFrame();
  if (scene != SCENE_PLAY || round_state.round_timer < 100) {
    scene = SCENE_PLAY;
    PrepareRound();
  }
}

void BM_PlayFrameLogic(benchmark::State& state) {
  StartHeadless();
  progress.round = 4;
  scene = SCENE_PLAY;
  PrepareRound();
  for (auto _ : state) PlayFrameLogic();
}
BENCHMARK(BM_PlayFrameLogic);

void BM_PlayFrameDrawnHeadless(benchmark::State& state) {
  StartHeadless();
  progress.round = 4;
  scene = SCENE_PLAY;
  PrepareRound();
  for (auto _ : state) {
    PlayFrameLogic();
    DrawPlayFrame();
    KitFlip();
  }
}
BENCHMARK(BM_PlayFrameDrawnHeadless);

void BM_TitleFrameDrawn(benchmark::State& state) {
  StartHeadless();
  for (auto _ : state) {
    KitClearScreen();
    KitDrawImage(0, 0, ImageHandles.title, 1);
    KitDrawText(180, 320, "Prease Push Any Key", KitMakeColor(255, 255, 255), FontHandles.large, 0);
    KitFlip();
  }
}
BENCHMARK(BM_TitleFrameDrawn);

}  // namespace
