// SPDX-License-Identifier: GPL-3.0-or-later
#include "scene_driver_fixture.h"

#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "core/assets.h"
#include "core/scene_state.h"
#include "game_state.h"

namespace scene_driver {

namespace fs = std::filesystem;

// mkdtemp needs a writable, NUL-terminated buffer ending in XXXXXX and replaces those characters
// in place, so the pattern is copied into a vector rather than passed as the string.
TempWorkdir::TempWorkdir() {
  previous_ = fs::current_path().string();
  std::string pattern = (fs::temp_directory_path() / "zelvane-test-XXXXXX").string();
  std::vector<char> buffer(pattern.begin(), pattern.end());
  buffer.push_back('\0');
  // ADD_FAILURE marks the test failed but lets construction go on.
  if (mkdtemp(buffer.data()) == nullptr) ADD_FAILURE() << "cannot make a temporary folder";
  path_ = buffer.data();
  fs::create_directory(fs::path(path_) / "セーブデータ");
  // The working directory moves last, after セーブデータ exists, so relative paths opened later resolve
  // inside the temporary folder.
  fs::current_path(path_);
}

TempWorkdir::~TempWorkdir() {
  std::error_code error;
  // The error_code overloads keep the destructor from throwing; the old directory is restored
  // first so the removed folder is no longer the current one.
  fs::current_path(previous_, error);
  fs::remove_all(path_, error);
}

// These overloads throw if a link already exists, so this is meant to be called once per working
// folder.
void TempWorkdir::LinkAssets() {
  const fs::path game = ZELVANE_GAME_DIR;
  fs::create_directory_symlink(game / "画像", fs::path(path_) / "画像");
  fs::create_directory_symlink(game / "音楽", fs::path(path_) / "音楽");
}

// A file that cannot be opened leaves the stream failed, the two iterators compare equal, and the
// result is empty.
std::vector<unsigned char> ReadFileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<unsigned char>(std::istreambuf_iterator<char>(in),
                                    std::istreambuf_iterator<char>());
}

std::string ReadFileText(const fs::path& path) {
  const std::vector<unsigned char> bytes = ReadFileBytes(path);
  return std::string(bytes.begin(), bytes.end());
}

bool Frame::HasText(const std::string& text) const {
  for (const std::string& t : texts) {
    if (t == text) return true;
  }
  return false;
}

int Frame::CountSound(const std::string& file) const {
  int count = 0;
  for (const std::string& s : sounds) count += s == file ? 1 : 0;
  return count;
}

// Assets are linked before the kit starts and LoadAssets reads them; state is reset after loading,
// and the hooks are installed last so no frame is seen before a test scripts one.
void SceneTest::SetUp() {
  workdir.LinkAssets();
  KitSetHeadless(1);
  ASSERT_EQ(KitStart(), 0);
  LoadAssets();
  ResetGameState();
  KitSetFlipHook(&SceneTest::FlipHook, this);
  // A loop that stops flipping would hang the test; close the window instead.
  KitSetHangHook(&SceneTest::HangHook, this, 100000);
}

void SceneTest::TearDown() {
  KitSetFlipHook(nullptr, nullptr);
  KitSetHangHook(nullptr, nullptr, 0);
  KitEnd();
}

// Each frame appends one key list and one pointer with x -1, keeping script_ and pointers_ the
// same length and indexed alike.
void SceneTest::Hold(int count, std::initializer_list<int> keys) {
  for (int i = 0; i < count; ++i) {
    script_.emplace_back(keys);
    pointers_.push_back({-1, 0, 0});
  }
}

void SceneTest::Point(int count, int x, int y, int buttons) {
  for (int i = 0; i < count; ++i) {
    script_.emplace_back();
    pointers_.push_back({x, y, buttons});
  }
}

// Applies script entry 0 as the input for frame 1; with nothing scripted it closes the window at
// once.
void SceneTest::Arm() {
  frames.clear();
  ApplyKeys(0);
}

std::vector<std::string> SceneTest::PendingSounds() {
  std::vector<std::string> sounds;
  for (int i = 0; i < KitFrameSoundCount(); ++i) sounds.emplace_back(KitFrameSound(i));
  return sounds;
}

// Keys are cleared every frame so only the listed ones are down; a pointer with x below 0 leaves
// the mouse position as it was, but its buttons are always written.
void SceneTest::ApplyKeys(int frame_index) {
  std::memset(input_.keys, 0, sizeof input_.keys);
  if (frame_index >= static_cast<int>(script_.size())) {
    KitCloseWindow();
  } else {
    for (int code : script_[frame_index]) input_.keys[code] = 1;
    const Pointer& pointer = pointers_[frame_index];
    if (pointer.x >= 0) {
      input_.mouse_x = pointer.x;
      input_.mouse_y = pointer.y;
    }
    input_.buttons = pointer.buttons;
  }
  KitSetInput(&input_);
}

// After frame n is pushed, frames.size() is n, so script_[n] becomes the input for frame n + 1;
// for example, the first flip applies script_[1].
void SceneTest::FlipHook(int frame, void* user) {
  auto* self = static_cast<SceneTest*>(user);
  Frame seen;
  seen.scene = scene;
  for (int i = 0; i < KitFrameTextCount(); ++i) seen.texts.emplace_back(KitFrameText(i));
  seen.sounds = PendingSounds();
  self->frames.push_back(std::move(seen));
  if (self->on_flip) self->on_flip(frame);
  self->ApplyKeys(static_cast<int>(self->frames.size()));
}

// Records a failure without aborting, then closes the window, the same way the script ends a run.
void SceneTest::HangHook(void*) {
  ADD_FAILURE() << "a loop ran without flipping";
  KitCloseWindow();
}

}  // namespace scene_driver
