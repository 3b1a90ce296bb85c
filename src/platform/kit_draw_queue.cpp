// SPDX-License-Identifier: GPL-3.0-or-later
// The frame's draws: pictures, boxes and the clear are collected as the game asks for them
// (pictures also into the frame log, as asked) and run at the flip, or before a read-back or
// when the queue is full. A hash over them lets the window skip a frame equal to the last
// one shown.
#include <algorithm>
#include <cstring>

#include "platform/kit_internal.h"

using kit::g;
using kit::kScreenH;
using kit::kScreenW;
using kit::sdl;

namespace {

struct DrawOp {
  SDL_Texture* texture;  // nullptr: a filled rectangle in `color`
  SDL_Rect src, dst;
  uint32_t color;  // the fill colour, or for a picture the brightness it is multiplied by
  uint8_t has_src, blend, mirrored, pad;
};
constexpr int kMaxOps = 4096;
DrawOp ops[kMaxOps];
int op_count = 0;
constexpr uint64_t kHashStart = 1469598103934665603ULL;
uint64_t frame_hash = kHashStart;  // over the frame's draws, a word at a time
uint64_t shown_hash = 0;
bool flushed_this_frame = false;

// What pictures are multiplied by (KitSetDrawBright); white leaves them as they are.
uint32_t image_bright = 0xffffff;

static_assert(sizeof(DrawOp) % 8 == 0, "a draw is hashed in whole words");

// A frame is hundreds of draws: a word at a time, with a multiply and a shift that spread
// every bit of the word over the hash, is eight times fewer steps than byte-wise FNV.
void HashOp(const DrawOp& op) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(&op);
  for (size_t i = 0; i < sizeof op; i += 8) {
    uint64_t word;
    std::memcpy(&word, bytes + i, 8);
    frame_hash = (frame_hash ^ word) * 0x9e3779b97f4a7c15ULL;
    frame_hash ^= frame_hash >> 29;
  }
}

void RunOp(const DrawOp& op) {
  if (!op.texture) {
    SDL_SetRenderDrawColor(sdl.renderer, (op.color >> 16) & 0xff, (op.color >> 8) & 0xff,
                           op.color & 0xff, 255);
    SDL_SetRenderDrawBlendMode(sdl.renderer, SDL_BLENDMODE_NONE);
    SDL_RenderFillRect(sdl.renderer, &op.dst);
    return;
  }
  SDL_SetTextureBlendMode(op.texture, op.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(op.texture, (op.color >> 16) & 0xff, (op.color >> 8) & 0xff,
                         op.color & 0xff);
  const SDL_Rect* src = op.has_src ? &op.src : nullptr;
  if (op.mirrored) {
    SDL_RenderCopyEx(sdl.renderer, op.texture, src, &op.dst, 0.0, nullptr, SDL_FLIP_HORIZONTAL);
  } else {
    SDL_RenderCopy(sdl.renderer, op.texture, src, &op.dst);
  }
}

void Queue(const DrawOp& op) {
  if (op_count == kMaxOps) kit::FlushDraws();
  ops[op_count++] = op;
  HashOp(op);
}

// A run of blocks alike across a row of them: [x0, x1) in the texture.
struct BlockRun {
  int x0, x1;
  unsigned char kind;
};
constexpr int kMaxRuns = 32;

// The runs of one row of blocks, cut to [x0, x1); 0 when there are more than kMaxRuns.
int RunsOfRow(const kit::AlphaBlocks& blocks, int by, int x0, int x1, BlockRun* runs) {
  const unsigned char* seen = blocks.seen.data() + size_t(by) * size_t(blocks.w);
  int n = 0;
  for (int bx = x0 / kit::kAlphaBlock; bx * kit::kAlphaBlock < x1; ++bx) {
    const int left = std::max(x0, bx * kit::kAlphaBlock);
    const int right = std::min(x1, (bx + 1) * kit::kAlphaBlock);
    if (n > 0 && runs[n - 1].kind == seen[bx]) {
      runs[n - 1].x1 = right;
    } else if (n == kMaxRuns) {
      return 0;
    } else {
      runs[n++] = BlockRun{left, right, seen[bx]};
    }
  }
  return n;
}

bool SameRuns(const BlockRun* a, int na, const BlockRun* b, int nb) {
  if (na != nb) return false;
  for (int i = 0; i < na; ++i) {
    if (a[i].x0 != b[i].x0 || a[i].x1 != b[i].x1 || a[i].kind != b[i].kind) return false;
  }
  return true;
}

// The source rows [y0, y1) of `runs`, each run to its place in `dst`.
void QueueRuns(SDL_Texture* texture, const SDL_Rect& src, const SDL_Rect& dst, bool mirrored,
               uint32_t tint, const BlockRun* runs, int n, int y0, int y1) {
  for (int i = 0; i < n; ++i) {
    if (runs[i].kind == kit::kBlockClear) continue;
    const SDL_Rect part{runs[i].x0, y0, runs[i].x1 - runs[i].x0, y1 - y0};
    const int left = mirrored ? src.x + src.w - runs[i].x1 : runs[i].x0 - src.x;
    const SDL_Rect to{dst.x + left, dst.y + (y0 - src.y), part.w, part.h};
    kit::DrawTexture(texture, &part, to, runs[i].kind != kit::kBlockOpaque, mirrored, tint);
  }
}

// A transparent draw in as few rectangles as its blocks allow, rows of blocks alike taken
// together: a clear block is left out, an opaque one copied, any other blended.
void QueueTransparent(const kit::Picture& im, const SDL_Rect& src, const SDL_Rect& dst,
                      bool mirrored, uint32_t tint) {
  const kit::AlphaBlocks* blocks = im.blocks;
  const int bottom = src.y + src.h;
  if (!blocks || src.x < 0 || src.y < 0 || src.w <= 0 || src.h <= 0 ||
      (src.x + src.w - 1) / kit::kAlphaBlock >= blocks->w ||
      (bottom - 1) / kit::kAlphaBlock >= blocks->h) {
    kit::DrawTexture(im.texture, &src, dst, true, mirrored, tint);
    return;
  }
  BlockRun runs[kMaxRuns], next[kMaxRuns];
  int n = 0, band_top = src.y;
  for (int y = src.y; y < bottom;) {
    const int by = y / kit::kAlphaBlock;
    const int m = RunsOfRow(*blocks, by, src.x, src.x + src.w, next);
    if (m == 0) {  // too many runs to be worth it
      kit::DrawTexture(im.texture, &src, dst, true, mirrored, tint);
      return;
    }
    if (y > src.y && !SameRuns(runs, n, next, m)) {
      QueueRuns(im.texture, src, dst, mirrored, tint, runs, n, band_top, y);
      band_top = y;
    }
    if (y == band_top) {
      std::copy(next, next + m, runs);
      n = m;
    }
    y = std::min(bottom, (by + 1) * kit::kAlphaBlock);
  }
  QueueRuns(im.texture, src, dst, mirrored, tint, runs, n, band_top, bottom);
}

}  // namespace

namespace kit {

void DrawTexture(SDL_Texture* texture, const SDL_Rect* src, const SDL_Rect& dst, bool blend,
                 bool mirrored, uint32_t tint) {
  DrawOp op{};
  op.texture = texture;
  op.color = tint;
  if (src) op.src = *src;
  op.dst = dst;
  op.has_src = src != nullptr;
  op.blend = blend;
  op.mirrored = mirrored;
  Queue(op);
}

void FillRects(const SDL_Rect* rects, int count, uint32_t color) {
  for (int i = 0; i < count; ++i) {
    DrawOp op{};
    op.dst = rects[i];
    op.color = color;
    Queue(op);
  }
}

void FlushDraws() {
  if (op_count == 0 || !sdl.renderer) return;
  if (sdl.target) SDL_SetRenderTarget(sdl.renderer, sdl.target);
  for (int i = 0; i < op_count; ++i) RunOp(ops[i]);
  op_count = 0;
  flushed_this_frame = true;
}

bool FrameSameAsShown(uint64_t pointer_key) {
  frame_hash = (frame_hash ^ pointer_key) * 0x9e3779b97f4a7c15ULL;
  const bool same = !flushed_this_frame && frame_hash == shown_hash;
  shown_hash = frame_hash;
  frame_hash = kHashStart;
  flushed_this_frame = false;
  return same;
}

void ForgetShownFrame() {
  shown_hash = 0;
}

void DropFrameDraws() {
  op_count = 0;
}

void RunFrameDraws() {
  FlushDraws();
  flushed_this_frame = false;
  frame_hash = kHashStart;
}

void DrawQueueEnd() {
  op_count = 0;
  frame_hash = kHashStart;
  flushed_this_frame = false;
  shown_hash = 0;
}

}  // namespace kit

// ---- the seam ------------------------------------------------------------------------------

void KitClearScreen() {
  if (!sdl.renderer) return;
  const SDL_Rect whole{0, 0, kScreenW, kScreenH};
  kit::FillRects(&whole, 1, 0);
}

uint32_t KitMakeColor(int r, int g_, int b) {
  auto c = [](int v) { return static_cast<uint32_t>(std::clamp(v, 0, 255)); };
  return (c(r) << 16) | (c(g_) << 8) | c(b);
}

void KitDrawImage(int x, int y, int handle, int transparent) {
  const kit::Picture* im = kit::FindPicture(handle);
  if (!im) return;
  KitDrawImageRect(x, y, 0, 0, im->rect.w, im->rect.h, handle, transparent, 0);
}

void KitDrawImageRect(int dx, int dy, int sx, int sy, int w, int h, int handle, int transparent,
                      int mirrored) {
  const kit::Picture* im = kit::FindPicture(handle);
  if (!im || !sdl.renderer) return;
  if (g.frame_log) {
    // What the game asked for, before clipping: tests compare it with the sheet layouts.
    g.frame_images.push_back(
        KitImageDraw{handle, sx, sy, w, h, dx, dy, transparent != 0, mirrored != 0, image_bright});
  }
  // Clip the source rectangle to the picture; the destination moves with the cut.
  int x0 = std::max(sx, 0), y0 = std::max(sy, 0);
  int x1 = std::min(sx + w, im->rect.w), y1 = std::min(sy + h, im->rect.h);
  if (x1 <= x0 || y1 <= y0) return;
  int left = mirrored ? (sx + w - x1) : (x0 - sx);
  SDL_Rect src{im->rect.x + x0, im->rect.y + y0, x1 - x0, y1 - y0};
  SDL_Rect dst{dx + left, dy + (y0 - sy), x1 - x0, y1 - y0};
  // A stage is wider than the screen: what lies wholly beside it changes nothing.
  if (dst.x >= kScreenW || dst.y >= kScreenH || dst.x + dst.w <= 0 || dst.y + dst.h <= 0) return;
  if (transparent) {
    QueueTransparent(*im, src, dst, mirrored != 0, image_bright);
  } else {
    kit::DrawTexture(im->texture, &src, dst, false, mirrored != 0, image_bright);
  }
}

void KitSetDrawBright(int r, int g_, int b) {
  image_bright = KitMakeColor(r, g_, b);
}

void KitDrawBox(int x1, int y1, int x2, int y2, uint32_t color, int filled) {
  if (!sdl.renderer) return;
  if (x2 < x1) std::swap(x1, x2);
  if (y2 < y1) std::swap(y1, y2);
  int w = x2 - x1, h = y2 - y1;
  if (w <= 0 || h <= 0) return;
  if (filled || w <= 2 || h <= 2) {
    SDL_Rect r{x1, y1, w, h};
    kit::FillRects(&r, 1, color);
    return;
  }
  // Four filled strips: exact on every renderer (line rasterisation differs between them).
  SDL_Rect edges[4] = {
      {x1, y1, w, 1}, {x1, y2 - 1, w, 1}, {x1, y1 + 1, 1, h - 2}, {x2 - 1, y1 + 1, 1, h - 2}};
  kit::FillRects(edges, 4, color);
}
