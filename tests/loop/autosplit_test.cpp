// SPDX-License-Identifier: GPL-3.0-or-later
// Autosplitting against a timing server of the test's own on the loopback address.
#include "loop/autosplit.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "core/scene_state.h"
#include "platform/net_line.h"
#include "play/run_timer.h"
#include "scene_driver_fixture.h"
#include "screens/play_screen.h"

namespace {

// Listens on 127.0.0.1 at a port of the system's choosing and gathers the lines sent.
class Listener {
 public:
  Listener() {
    fd_ = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t size = sizeof address;
    if (bind(fd_, reinterpret_cast<sockaddr*>(&address), size) != 0 || listen(fd_, 1) != 0 ||
        getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &size) != 0) {
      close(fd_);
      fd_ = -1;
      return;
    }
    port_ = ntohs(address.sin_port);
  }
  ~Listener() {
    Hang();
    if (fd_ >= 0) close(fd_);
  }
  int port() const { return port_; }
  // Takes the game's connection, waiting up to a second.
  bool Accept() {
    pollfd p{fd_, POLLIN, 0};
    if (poll(&p, 1, 1000) != 1) return false;
    client_ = accept(fd_, nullptr, nullptr);
    return client_ >= 0;
  }
  // Reads what has come, waiting up to a second for more while `until` is not in it.
  std::string Read(const std::string& until) {
    char buffer[4096];
    while (text_.find(until) == std::string::npos) {
      pollfd p{client_, POLLIN, 0};
      if (poll(&p, 1, 1000) != 1) break;
      const ssize_t got = recv(client_, buffer, sizeof buffer, 0);
      if (got <= 0) break;
      text_.append(buffer, static_cast<size_t>(got));
    }
    return text_;
  }
  void Hang() {
    if (client_ >= 0) close(client_);
    client_ = -1;
  }

 private:
  int fd_ = -1;
  int client_ = -1;
  int port_ = 0;
  std::string text_;
};

// The commands in order, runs of setgametime folded into their last.
std::vector<std::string> Commands(const std::string& text) {
  std::vector<std::string> commands;
  std::istringstream lines(text);
  std::string line;
  while (std::getline(lines, line)) {
    EXPECT_FALSE(line.empty() || line.back() != '\r') << "lines end in CR LF: " << line;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("setgametime", 0) == 0 && !commands.empty() &&
        commands.back().rfind("setgametime", 0) == 0) {
      commands.back() = line;
    } else {
      commands.push_back(line);
    }
  }
  return commands;
}

class AutosplitTest : public scene_driver::SceneTest {
 protected:
  void TearDown() override {
    StopAutosplit();
    SceneTest::TearDown();
  }
  // Play frames of the story run as the play screen counts them, each watched.
  void Play(int frames) {
    for (int i = 0; i < frames; ++i) {
      CountPlayFrame();
      WatchRunForSplits();
    }
  }
  // Frames outside play (the goal's pause, the clear screen, the next intro).
  void Between(int frames) {
    for (int i = 0; i < frames; ++i) {
      CountRunFrame();
      WatchRunForSplits();
    }
  }
  // A story of two rounds: the built-in first and last.
  void TwoRoundRun() {
    progress.free_mode = 0;
    progress.round = 0;
    StartRoundTiming();
    Play(30);
    // The pause menu, open for ten frames.
    StartPauseKeyConfigFrames();
    for (int i = 0; i < 10; ++i) WatchRunForSplits();
    ContinueRunTiming();
    StartPlayFrames();
    Play(20);
    EndRoundAtGoal();
    WatchRunForSplits();
    Between(100);
    ContinueRunTiming();
    progress.round = STAGE_COUNT - 1;
    StartRoundTiming();
    Between(50);
    Play(40);
    EndRoundAtGoal();
    WatchRunForSplits();
  }
};

TEST_F(AutosplitTest, TwoRoundRunStartsPausesSplitsAndSetsGameTime) {
  Listener server;
  ASSERT_GT(server.port(), 0);
  ASSERT_TRUE(StartAutosplit("127.0.0.1", server.port()));
  ASSERT_TRUE(server.Accept());
  for (int i = 0; i < 10 && !NetLineConnected(); ++i) WatchRunForSplits();
  ASSERT_EQ(NetLineConnected(), 1);
  TwoRoundRun();
  ASSERT_EQ(run_timer.run_finished, 1);
  // 30 + 20 + 40 play frames, the goal's frame among them, and 150 between: 240 frames.
  ASSERT_EQ(run_timer.finished_run_frames, 240);
  const std::vector<std::string> expected = {
      "reset",
      "initgametime",
      "starttimer",
      "setgametime 0:00:00.50",  // 30 frames
      "pausegametime",
      "unpausegametime",
      "setgametime 0:00:00.83",  // 50 frames: the first goal
      "split",
      "setgametime 0:00:04.00",  // 240 frames: the last goal
      "split",
  };
  EXPECT_EQ(Commands(server.Read("0:00:04.00\r\nsplit\r\n")), expected);
}

// No server, or one that hangs up: the run goes on and nothing is sent.
TEST_F(AutosplitTest, PlaysOnWithoutAServer) {
  int port = 0;
  {
    Listener gone;
    port = gone.port();
  }
  ASSERT_TRUE(StartAutosplit("127.0.0.1", port));
  TwoRoundRun();
  EXPECT_EQ(NetLineConnected(), 0);
  EXPECT_EQ(run_timer.finished_run_frames, 240);

  {
    Listener server;  // gone once connected
    ASSERT_TRUE(StartAutosplit("127.0.0.1", server.port()));
    ASSERT_TRUE(server.Accept());
    for (int i = 0; i < 10 && !NetLineConnected(); ++i) WatchRunForSplits();
    ASSERT_EQ(NetLineConnected(), 1);
  }
  TwoRoundRun();
  EXPECT_EQ(NetLineConnected(), 0) << "the drop is noticed, and trying again finds no one";
  EXPECT_EQ(run_timer.finished_run_frames, 240);
}

}  // namespace
