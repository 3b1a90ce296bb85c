// SPDX-License-Identifier: GPL-3.0-or-later
#include "playback/recording.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "replay_app.h"
#include "playback/script.h"

namespace {

namespace fs = std::filesystem;

KitInput Frame(std::initializer_list<int> keys, int x = 0, int y = 0, int buttons = 0) {
  KitInput in{};
  for (int k : keys) in.keys[k] = 1;
  in.mouse_x = x;
  in.mouse_y = y;
  in.buttons = buttons;
  return in;
}

// Reads the whole file in binary mode; a file that cannot be opened gives an empty string.
std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// What the replay runner holds frame by frame for a script of counted lines.
std::vector<KitInput> Expand(const std::string& text) {
  // Expand turns a script of counted lines into the per-frame inputs the runner would hold, so a
  // recording can be compared input for input with the frames that made it.
  std::vector<ScriptStep> steps;
  ScriptError error;
  // The failing line number is printed with the message so a bad recording points at its line.
  EXPECT_TRUE(ParseScript(text, &steps, &error)) << error.line << ": " << error.message;
  std::vector<KitInput> frames;
  int x = 0, y = 0;
  for (const ScriptStep& step : steps) {
    // Only counted lines have a fixed length; an until line here would make the expansion
    // meaningless, so every step must be of the frames kind.
    EXPECT_EQ(step.kind, ScriptStep::Kind::kFrames);
    // A step without a position keeps the one before it, starting from (0, 0), so the pointer
    // "staying" needs no position on each line.
    if (step.moves_mouse) {
      x = step.mouse_x;
      y = step.mouse_y;
    }
    KitInput in{};
    for (uint8_t k : step.keys) in.keys[k] = 1;
    in.mouse_x = x;
    in.mouse_y = y;
    in.buttons = step.buttons;
    // One copy per counted frame: a step "3 Z" gives three identical entries.
    for (int64_t i = 0; i < step.frames; ++i) frames.push_back(in);
  }
  return frames;
}

void ExpectSameFrames(const std::vector<KitInput>& got, const std::vector<KitInput>& want) {
  // A size mismatch stops at once, since the element loop below would otherwise read past the
  // shorter vector.
  ASSERT_EQ(got.size(), want.size());
  for (size_t i = 0; i < got.size(); ++i) {
    // All 256 key slots are compared, not just the pressed ones, so a stray key in the read-back
    // frame also fails; frame numbers print 1-based as scripts count them.
    EXPECT_EQ(0, std::memcmp(got[i].keys, want[i].keys, 256)) << "frame " << i + 1;
    EXPECT_EQ(got[i].mouse_x, want[i].mouse_x) << "frame " << i + 1;
    EXPECT_EQ(got[i].mouse_y, want[i].mouse_y) << "frame " << i + 1;
    EXPECT_EQ(got[i].buttons, want[i].buttons) << "frame " << i + 1;
  }
}

class RecordingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id in the folder name keeps test processes running side by side apart; TearDown
    // removes the folder with all it holds.
    dir_ = fs::temp_directory_path() / ("zelvane-recording-" + std::to_string(getpid()));
    fs::create_directories(dir_);
    path_ = dir_ / "run.txt";
  }
  void TearDown() override { fs::remove_all(dir_); }
  fs::path dir_, path_;
};

TEST_F(RecordingTest, FramesReadBackExactly) {
  // The letter keys L and R (38, 19) beside the buttons, '@' (145), Escape, a code with no
  // name, the pointer moving and staying, runs of identical frames.
  std::vector<KitInput> frames;
  // Thirty idle frames, then three identical ones, test that runs of equal frames are written and
  // read back with their counts.
  for (int i = 0; i < 30; ++i) frames.push_back(Frame({}));
  for (int i = 0; i < 3; ++i) frames.push_back(Frame({44, 205}));
  frames.push_back(Frame({38, 19}, 0, 0, 1));
  // The same keys and pointer with the button mask going from 3 to 2: a frame that differs only in
  // its buttons must still come back as its own frame.
  frames.push_back(Frame({145, 250}, 320, 240, 3));
  frames.push_back(Frame({145, 250}, 320, 240, 2));
  frames.push_back(Frame({}, 320, 240));
  frames.push_back(Frame({1}, 639, 479));
  // A run of twelve frames right after a change, with the pointer still at (639, 479), the last
  // pointer position.
  for (int i = 0; i < 12; ++i) frames.push_back(Frame({203}, 639, 479));

  ScriptRecorder recorder;
  ASSERT_TRUE(recorder.Open(path_.string(), RecordingHeader{}));
  for (const KitInput& f : frames) recorder.AddFrame(f);
  ASSERT_TRUE(recorder.Close());
  // The round trip: the closed file parsed as an ordinary script must expand to exactly these 45
  // frames.
  ExpectSameFrames(Expand(ReadAll(path_)), frames);
}

TEST_F(RecordingTest, FileHoldsEveryFrameWhileStillOpen) {
  // A run that dies keeps what it played: after each frame the file replays up to it.
  ScriptRecorder recorder;
  ASSERT_TRUE(recorder.Open(path_.string(), RecordingHeader{}));
  std::vector<KitInput> frames;
  for (int i = 0; i < 40; ++i) {
    frames.push_back(
        Frame(i < 25 ? std::initializer_list<int>{205} : std::initializer_list<int>{}));
    recorder.AddFrame(frames.back());
    // No Close here: after every AddFrame the file is reread, so each frame must already be on
    // disk, including the switch at frame 26 from key 205 held to nothing.
    ExpectSameFrames(Expand(ReadAll(path_)), frames);
  }
}

TEST_F(RecordingTest, HeaderCarriesSeedAndStartState) {
  RecordingHeader header;
  header.has_seed = true;
  // 4294967295 is the largest 32-bit unsigned value, so the seed must survive at the top of its
  // range.
  header.seed = 4294967295u;
  header.has_key_config = true;
  // Key configuration bytes include 0xff and 0x7f, checking that the top byte values are written
  // and read back intact.
  header.key_config = {0, 1, 0xff, 0x7f};
  header.has_game_data = true;
  header.game_data = std::vector<uint8_t>(16, 0xa5);
  ScriptRecorder recorder;
  ASSERT_TRUE(recorder.Open(path_.string(), header));
  recorder.AddFrame(Frame({44}));
  ASSERT_TRUE(recorder.Close());

  RecordingHeader read;
  // is_recording is never set on the header written, so reading it back as true shows the reader
  // recognises the file as a recording by itself.
  ASSERT_TRUE(ReadRecordingHeader(ReadAll(path_), &read));
  EXPECT_TRUE(read.is_recording);
  EXPECT_TRUE(read.has_seed);
  EXPECT_EQ(read.seed, header.seed);
  EXPECT_EQ(read.key_config, header.key_config);
  EXPECT_EQ(read.game_data, header.game_data);
  // Header lines are comments to the script parser: one AddFrame gives one frame.
  EXPECT_EQ(Expand(ReadAll(path_)).size(), 1u);
}

TEST(RecordingHeaderTest, ReadsOnlyTheLeadingCommentsAndRejectsBadValues) {
  struct Case {
    const char* script;
    bool ok;
    bool has_seed;
  } const cases[] = {
      {"# seed 7\n10 Z\n", true, true},   {"\n# a note\n# seed 7\n", true, true},
      {"10 Z\n# seed 7\n", true, false},  // past the header: an ordinary comment
      {"# seed -1\n", false, false},      {"# seed 4294967296\n", false, false},
      {"# seed 12abc\n", false, false},   {"# keyconfig 0g\n", false, false},
      {"# gamedata abc\n", false, false}, {"", true, false},
  };
  // A seed is read from any comment before the first frame line, past blank lines and other notes;
  // after a frame line it is ignored. A seed below 0, above 4294967295 or with trailing characters
  // fails, as do bad hex values; empty text is accepted with no seed.
  for (const Case& c : cases) {
    RecordingHeader header;
    EXPECT_EQ(ReadRecordingHeader(c.script, &header), c.ok) << c.script;
    // has_seed is checked only when the header parsed.
    if (c.ok) {
      EXPECT_EQ(header.has_seed, c.has_seed) << c.script;
    }
  }
}

}  // namespace

namespace {

// A recording replays from the save files it carries, whatever the game folder holds.
TEST_F(RecordingTest, ReplayStartsFromTheRecordedSaveFiles) {
  const struct {
    const char* gamedata_line;
    bool asks_new_or_load;
  } cases[] = {
      {"# gamedata 04000000030000000000000000000000\n", true},
      {"", false},  // recorded without a save file: none, even if the folder has one
  };
  for (const auto& c : cases) {
    // The gamedata line carries hex save bytes; the script then goes from the title into new game,
    // where "ロードする" in the trace shows the game offered to load a save.
    std::ofstream(path_) << "# zelvane recording\n# seed 5\n"
                         << c.gamedata_line << "5\n1 Z\n5\n1 Z\n5\n";
    const std::string trace = (dir_ / "trace.jsonl").string();
    // The build's own game folder as workdir: with no gamedata line the replay must still start
    // without a save, whatever that folder holds.
    std::vector<std::string> args = {
        "zelvane-replay", "--workdir", ZELVANE_GAME_DIR, "--script", path_.string(),
        "--trace",        trace};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    ASSERT_EQ(ReplayMain(static_cast<int>(argv.size()), argv.data()), 0);
    const std::string text = ReadAll(trace);
    EXPECT_EQ(text.find("ロードする") != std::string::npos, c.asks_new_or_load) << c.gamedata_line;
  }
}

}  // namespace

namespace {

// zelvane-replay, built beside this test.
std::string ReplayBinary() {
  // Read through /proc/self/exe, so this needs Linux; zelvane-replay must sit in the same folder
  // as this test binary.
  return (fs::read_symlink("/proc/self/exe").parent_path() / "zelvane-replay").string();
}

// A clearing script played with the recorder on, then its recording replayed: the two runs
// must agree on every field of every frame.
TEST_F(RecordingTest, RecordedRunsReplayFrameForFrame) {
  const fs::path game = ZELVANE_GAME_DIR;
  // A scratch game folder with only the pictures and music linked in, so the saves these runs
  // write never touch the build's folder.
  const fs::path workdir = dir_ / "game";
  fs::create_directories(workdir / "セーブデータ");
  for (const char* folder : {"画像", "音楽"}) {
    fs::create_directory_symlink(game / folder, workdir / folder);
  }
  const fs::path solutions = fs::path(ZELVANE_SOURCE_DIR) / "tests" / "solutions";
  for (const char* script : {"stage01.txt", "stage05.txt", "stage11_pad.txt", "stage12.txt"}) {
    SCOPED_TRACE(script);
    const std::string first = (dir_ / "first.jsonl").string();
    const std::string second = (dir_ / "second.jsonl").string();
    const std::string recording = (dir_ / "recording.txt").string();
    // Each run in a process of its own, as a player's runs are: the game's records start
    // fresh.
    auto run = [](std::vector<std::string> args) {
      std::vector<char*> argv;
      for (std::string& a : args) argv.push_back(a.data());
      // execv needs the argument list closed by a null pointer.
      argv.push_back(nullptr);
      const pid_t pid = fork();
      if (pid == 0) {
        execv(ReplayBinary().c_str(), argv.data());
        // A failed exec exits with 127 at once through _exit, so the child never returns into the
        // test.
        _exit(127);
      }
      int status = -1;
      waitpid(pid, &status, 0);
      // An exit by signal gives -1, never 0, so a crash fails the ASSERT below.
      return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    // The first run plays the solution and writes both its trace and a recording; the second plays
    // only that recording.
    ASSERT_EQ(run({"zelvane-replay", "--workdir", workdir.string(), "--script",
                   (solutions / script).string(), "--trace", first, "--record", recording}),
              0);
    ASSERT_EQ(run({"zelvane-replay", "--workdir", workdir.string(), "--script", recording,
                   "--trace", second}),
              0);
    const std::string a = ReadAll(first), b = ReadAll(second);
    ASSERT_FALSE(a.empty());
    // std::mismatch gives the first differing byte; if one trace is a prefix of the other, that is
    // the shorter one's length.
    EXPECT_TRUE(a == b) << "the traces part at byte "
                        << std::mismatch(a.begin(), a.end(), b.begin(), b.end()).first - a.begin();
  }
}

}  // namespace
