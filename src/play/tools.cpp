// SPDX-License-Identifier: GPL-3.0-or-later
#include "play/tools.h"

#include "play/warps.h"
#include "platform/kit.h"
#include "core/key_bindings.h"
#include "play/camera.h"
#include "play/map_draw.h"
#include "play/player.h"
#include "core/assets.h"
#include "core/input.h"
#include "core/screen_parts.h"
#include "core/sheet_layout.h"
#include "world/round_records.h"

// A tool put down by a standing character lies this much below its centre.
constexpr float TOOL_DROP_BELOW_STANDING = 7.0f;

static bool CharacterReaches(const ToolState& tool) {
  return InReachBox(tool.x, tool.y, player.x, player.y);
}

static void DropTool(ToolState& tool) {
  tool.carried = 0;
  tool.on_map = 1;
  player.hands_full = 0;
  tool.x = player.x;
  // A standing character puts it down at its feet.
  tool.y = player.crouching == 1 ? player.y : player.y + TOOL_DROP_BELOW_STANDING;
  PlaySoundOnce(SND_ITEM_CANCEL);
}

// A parked tool at (-30, -30) is out of reach of any character inside the stage, so the
// pick-up does not need to look at on_map.
static void TryPickUp(ToolState& tool) {
  if (tool.layer != player.layer || player.hands_full != 0 || !CharacterReaches(tool)) return;
  tool.carried = 1;
  tool.on_map = 0;
  player.hands_full = 1;
  PlaySoundOnce(SND_ITEM_GET);
}

void UpdateWarpTool() {
  if (!ActionPressed(KEY_ITEM_PICK)) return;
  if (warp_tool.carried) {
    DropTool(warp_tool);
    warp_tool.layer = player.layer;
    TakeWarpPointsAway();  // silently, with the tool
  } else {
    TryPickUp(warp_tool);
  }
}

void UpdateShotTool() {
  if (!ActionPressed(KEY_ITEM_PICK)) return;
  if (shot_tool.carried) {
    DropTool(shot_tool);
    shot_tool.layer = player.layer;
  } else {
    TryPickUp(shot_tool);
  }
}

static void DrawLyingTool(const ToolState& tool, const SheetRect& cell, int layer) {
  if (tool.on_map != 1 || tool.layer != layer) return;
  DrawSheetCell(static_cast<int>(tool.x - 16 - camera.scroll_x), static_cast<int>(tool.y - 16),
                cell, ImageHandles.map);
}

void DrawTools() {
  DrawLyingTool(warp_tool, MAP_WARP_TOOL, player.layer);
  DrawLyingTool(shot_tool, MAP_SHOT_TOOL, player.layer);
}

void DrawOtherLayerTools() {
  KitSetDrawBright(OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT, OTHER_LAYER_BRIGHT);
  DrawLyingTool(warp_tool, MAP_WARP_TOOL, 1 - player.layer);
  DrawLyingTool(shot_tool, MAP_SHOT_TOOL, 1 - player.layer);
  KitSetDrawBright(255, 255, 255);
}
