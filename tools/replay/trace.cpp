/*
 * Turns the game's live state into trace data: ReadTraceField returns one named number for `until`
 * conditions, and AppendTraceFrame renders the whole frame as one JSON object. Both read the same
 * globals (scene, progress, round_state, player, enemies, shots, warp_points, the two tools and
 * the coin count), so a value reflects the state at the moment of the call. AppendTraceFrame also
 * adds the kit's sounds and texts for the frame. TraceWriter owns a file and writes one such
 * object per line for each WriteFrame call, keeping any I/O failure until Close reports it.
 * ObjectWriter is the helper that all of the JSON output goes through.
 */
#include "trace.h"

#include "json_text.h"
#include "kit/kit.h"
#include "player/player.h"
#include "shell/assets.h"
#include "shell/scene_state.h"
#include "stage/round_records.h"
#include "stage/tile_map.h"

// All four references are bound before the switch, so out-of-range indices are mapped rather than
// read. An enemy or shot index past the slots falls back to slot 0. A warp index other than 1
// means point a, and a tool index other than 1 means the warp tool; e.g. {kToolX, 1} reads
// shot_tool.x. Fields outside the arrays ignore the index. Flags and integers come back as doubles
// so conditions compare them alike.
double ReadTraceField(TraceFieldRef ref, int64_t frame) {
  const int i = ref.index;
  const EnemyState& enemy = enemies[i < ENEMY_SLOTS ? i : 0];
  const Shot& shot = shots.slot[i < SHOT_SLOTS ? i : 0];
  const WarpPoint& warp = warp_points.point[i == 1 ? 1 : 0];
  const ToolState& tool = i == 1 ? shot_tool : warp_tool;
  switch (ref.field) {
    case TraceField::kFrame:
      return static_cast<double>(frame);
    case TraceField::kScene:
      return scene;
    case TraceField::kRound:
      return progress.round;
    case TraceField::kLives:
      return progress.lives;
    case TraceField::kClearStreak:
      return progress.clear_streak;
    case TraceField::kMissCount:
      return progress.miss_count;
    case TraceField::kFreeMode:
      return progress.free_mode;
    case TraceField::kRoundTimer:
      return round_state.round_timer;
    case TraceField::kCoinsLeft:
      // Counted by a call on every read, unlike the stored fields around it.
      return CountCoins();
    case TraceField::kPlayerX:
      return player.x;
    case TraceField::kPlayerY:
      return player.y;
    case TraceField::kPlayerLayer:
      return player.layer;
    case TraceField::kPlayerScrollX:
      return player.scroll_x;
    case TraceField::kPlayerVerticalSpeed:
      return player.vertical_speed;
    case TraceField::kPlayerAirborne:
      return player.airborne;
    case TraceField::kPlayerCrouching:
      return player.crouching;
    case TraceField::kPlayerFacingRight:
      return player.facing_right;
    case TraceField::kPlayerGoalOpen:
      return player.goal_open;
    case TraceField::kPlayerKilled:
      return player.killed;
    case TraceField::kPlayerStuckInWall:
      return player.stuck_in_wall;
    case TraceField::kPlayerTimeOver:
      return player.time_over;
    case TraceField::kPlayerGaveUp:
      return player.gave_up;
    case TraceField::kPlayerHandsFull:
      return player.hands_full;
    case TraceField::kPlayerAnimColumn:
      return player.anim_column;
    case TraceField::kPlayerAnimRow:
      return player.anim_row;
    case TraceField::kEnemyActive:
      return enemy.active;
    case TraceField::kEnemyDying:
      return enemy.dying;
    case TraceField::kEnemyX:
      return enemy.x;
    case TraceField::kEnemyY:
      return enemy.y;
    case TraceField::kEnemyLayer:
      return enemy.layer;
    case TraceField::kEnemyFacingRight:
      return enemy.facing_right;
    case TraceField::kShotActive:
      return shot.active;
    case TraceField::kShotX:
      return shot.x;
    case TraceField::kShotY:
      return shot.y;
    case TraceField::kShotLayer:
      return shot.layer;
    case TraceField::kWarpExists:
      return warp.exists;
    case TraceField::kWarpX:
      return warp.x;
    case TraceField::kWarpY:
      return warp.y;
    case TraceField::kWarpLayer:
      return warp.layer;
    case TraceField::kWarpChargesLeft:
      return warp_points.charges_left;
    case TraceField::kToolCarried:
      return tool.carried;
    case TraceField::kToolOnMap:
      return tool.on_map;
    case TraceField::kToolX:
      return tool.x;
    case TraceField::kToolY:
      return tool.y;
    case TraceField::kToolLayer:
      return tool.layer;
  }
  // Reached only for a TraceField value outside the enumerators; such a field reads as 0.
  return 0;
}

namespace {

// Small writer for "key":value pairs that keeps the commas right.
class ObjectWriter {
 public:
  // The opening brace is written on construction and the closing one on destruction, so an object
  // ends when its writer goes out of scope; a nested object needs its own block, as the warps and
  // tools ones below.
  explicit ObjectWriter(std::string& out) : out_(out) { out_ += '{'; }
  ~ObjectWriter() { out_ += '}'; }
  ObjectWriter(const ObjectWriter&) = delete;
  ObjectWriter& operator=(const ObjectWriter&) = delete;

  // Writes a comma if a pair came before, then the quoted key and colon, and returns the buffer so
  // the caller appends exactly one value before the next Key. The key is copied without escaping,
  // so it must be a plain literal.
  std::string& Key(const char* key) {
    if (!first_) out_ += ',';
    first_ = false;
    out_ += '"';
    out_ += key;
    out_ += "\":";
    return out_;
  }
  void Int(const char* key, int64_t value) { AppendJsonInt(Key(key), value); }
  void Float(const char* key, float value) { AppendJsonFloat(Key(key), value); }

 private:
  std::string& out_;
  // True until the first key, so only later keys get a leading comma.
  bool first_ = true;
};

// Flags go through Int as integers, positions and speeds through Float.
void AppendPlayer(std::string& out) {
  ObjectWriter o(out);
  o.Float("x", player.x);
  o.Float("y", player.y);
  o.Int("layer", player.layer);
  o.Float("scroll_x", player.scroll_x);
  o.Float("vertical_speed", player.vertical_speed);
  o.Int("airborne", player.airborne);
  o.Int("crouching", player.crouching);
  o.Int("facing_right", player.facing_right);
  o.Int("goal_open", player.goal_open);
  o.Int("killed", player.killed);
  o.Int("stuck_in_wall", player.stuck_in_wall);
  o.Int("time_over", player.time_over);
  o.Int("gave_up", player.gave_up);
  o.Int("hands_full", player.hands_full);
  o.Int("anim_column", player.anim_column);
  o.Int("anim_row", player.anim_row);
}

void AppendEnemy(std::string& out, const EnemyState& enemy) {
  ObjectWriter o(out);
  o.Int("active", enemy.active);
  o.Int("dying", enemy.dying);
  o.Float("x", enemy.x);
  o.Float("y", enemy.y);
  o.Int("layer", enemy.layer);
  o.Int("facing_right", enemy.facing_right);
}

void AppendShot(std::string& out, const Shot& shot) {
  ObjectWriter o(out);
  o.Int("active", shot.active);
  o.Float("x", shot.x);
  o.Float("y", shot.y);
  o.Int("layer", shot.layer);
}

void AppendWarpPoint(std::string& out, const WarpPoint& point) {
  ObjectWriter o(out);
  o.Int("exists", point.exists);
  o.Float("x", point.x);
  o.Float("y", point.y);
  o.Int("layer", point.layer);
}

void AppendTool(std::string& out, const ToolState& tool) {
  ObjectWriter o(out);
  o.Int("carried", tool.carried);
  o.Int("on_map", tool.on_map);
  o.Float("x", tool.x);
  o.Float("y", tool.y);
  o.Int("layer", tool.layer);
}

// Writes count strings fetched by index through read; a null entry becomes the empty string, so
// the array holds exactly count elements.
template <typename Read>
void AppendStringArray(std::string& out, int count, Read read) {
  out += '[';
  for (int i = 0; i < count; ++i) {
    if (i > 0) out += ',';
    const char* text = read(i);
    AppendJsonString(out, text ? text : "");
  }
  out += ']';
}

// The sounds still sounding after the flip, in any buffer, in sound-table order.
void AppendPlaying(std::string& out) {
  out += '[';
  bool first = true;
  for (int slot = 0; slot < SOUND_COUNT; ++slot) {
    // Only a reply of exactly 1 counts as playing; any other value skips the slot.
    if (KitIsSoundPlaying(SoundTable[slot]) != 1) continue;
    if (!first) out += ',';
    first = false;
    AppendJsonString(out, SoundFileNames[slot]);
  }
  out += ']';
}

}  // namespace

// The key order here is the order readers of the trace see. Enemies and shots are written inline
// with their own comma rule, one object per slot.
void AppendTraceFrame(std::string& out, int64_t frame) {
  ObjectWriter o(out);
  o.Int("frame", frame);
  o.Int("scene", scene);
  o.Int("round", progress.round);
  o.Int("lives", progress.lives);
  o.Int("clear_streak", progress.clear_streak);
  o.Int("miss_count", progress.miss_count);
  o.Int("free_mode", progress.free_mode);
  o.Int("round_timer", round_state.round_timer);
  o.Int("coins_left", CountCoins());
  // Key returns the same buffer, so the player object lands right after "player":.
  AppendPlayer(o.Key("player"));
  std::string& e = o.Key("enemies");
  e += '[';
  for (int i = 0; i < ENEMY_SLOTS; ++i) {
    if (i > 0) e += ',';
    AppendEnemy(e, enemies[i]);
  }
  e += ']';
  std::string& s = o.Key("shots");
  s += '[';
  for (int i = 0; i < SHOT_SLOTS; ++i) {
    if (i > 0) s += ',';
    AppendShot(s, shots.slot[i]);
  }
  s += ']';
  {
    ObjectWriter warps(o.Key("warps"));
    AppendWarpPoint(warps.Key("a"), warp_points.point[0]);
    AppendWarpPoint(warps.Key("b"), warp_points.point[1]);
    warps.Int("charges_left", warp_points.charges_left);
  }
  {
    ObjectWriter tools(o.Key("tools"));
    AppendTool(tools.Key("warp"), warp_tool);
    AppendTool(tools.Key("shot"), shot_tool);
  }
  // KitFrameSound and KitFrameText serve as the read function, called with each index below the
  // frame's count.
  AppendStringArray(o.Key("sounds"), KitFrameSoundCount(), KitFrameSound);
  AppendPlaying(o.Key("playing"));
  AppendStringArray(o.Key("texts"), KitFrameTextCount(), KitFrameText);
}

// Closes the file if it is still open; the success result is dropped here.
TraceWriter::~TraceWriter() {
  Close();
}

bool TraceWriter::Open(const char* path) {
  file_ = std::fopen(path, "wb");
  if (file_ == nullptr) return false;
  // A long replay writes hundreds of megabytes; large blocks keep that cheap.
  std::setvbuf(file_, nullptr, _IOFBF, 1 << 20);
  // clear() in WriteFrame keeps this capacity, so the line buffer is reused from frame to frame.
  line_.reserve(4096);
  return true;
}

void TraceWriter::WriteFrame(int64_t frame) {
  // Without a successful Open this does nothing, so callers may write every frame unconditionally.
  if (file_ == nullptr) return;
  line_.clear();
  AppendTraceFrame(line_, frame);
  line_ += '\n';
  // A short write sets failed_, which stays set; later frames are still written and Close reports
  // it.
  if (std::fwrite(line_.data(), 1, line_.size(), file_) != line_.size()) failed_ = true;
}

void TraceWriter::Flush() {
  if (file_ != nullptr && std::fflush(file_) != 0) failed_ = true;
}

// A second call finds file_ null and only returns the stored result: false if any write, flush or
// the close failed.
bool TraceWriter::Close() {
  if (file_ != nullptr) {
    if (std::fclose(file_) != 0) failed_ = true;
    file_ = nullptr;
  }
  return !failed_;
}
