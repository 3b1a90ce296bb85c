// SPDX-License-Identifier: GPL-3.0-or-later
// The pictures the game loads, by handle: a whole picture, or the pieces of one cut row by
// row, each a rectangle of a texture the pieces share. Decoded by kit_png_read.cpp, at once or,
// loaded ahead (KitSetLoadAhead), in the frames' spare time or when first used.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "platform/kit_internal.h"
#include "platform/kit_png.h"

using kit::g;
using kit::sdl;

namespace {

struct Loaded {
  SDL_Texture* texture;
  std::unique_ptr<kit::AlphaBlocks> blocks;  // its own place, which the pictures point to
};
std::vector<Loaded> textures;        // every texture loaded, until VideoEnd
std::vector<kit::Picture> pictures;  // by handle
std::vector<std::string> waiting;    // by handle: the file still to load ahead, or empty

// A picture's texture with its size and alpha blocks in `out`, or nullptr.
SDL_Texture* LoadTexture(const char* path, kit::Picture* out) {
  if (!path || !sdl.renderer) return nullptr;
  kit::PngRead in{};
  in.renderer = sdl.renderer;
  kit::ReadPicture(kit::FilePath(path).c_str(), &in);
  SDL_Texture* texture = in.texture;
  if (in.surface) {  // decoded whole
    texture = SDL_CreateTextureFromSurface(sdl.renderer, in.surface);
    SDL_FreeSurface(in.surface);
  }
  out->rect = SDL_Rect{};
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, &out->rect.w, &out->rect.h) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  out->texture = texture;
  textures.push_back(Loaded{texture, std::make_unique<kit::AlphaBlocks>(std::move(in.blocks))});
  out->blocks = textures.back().blocks.get();
  return texture;
}

void DropTexture(SDL_Texture* t) {
  textures.erase(std::remove_if(textures.begin(), textures.end(),
                                [t](const Loaded& l) { return l.texture == t; }),
                 textures.end());
  SDL_DestroyTexture(t);
}

// A freed handle is given again first, so that visiting the same screens keeps the tables
// the same size.
int AddPicture(const kit::Picture& picture) {
  for (size_t i = 0; i < pictures.size(); ++i) {
    if (!pictures[i].texture && waiting[i].empty()) {
      pictures[i] = picture;
      return static_cast<int>(i);
    }
  }
  pictures.push_back(picture);
  waiting.emplace_back();
  return static_cast<int>(pictures.size()) - 1;
}

// A picture loaded ahead takes its handle's place; one that cannot be read leaves the handle
// unknown, as a failed load's -1.
void LoadWaiting(size_t handle) {
  std::string path;
  path.swap(waiting[handle]);
  kit::Picture loaded{};
  if (LoadTexture(path.c_str(), &loaded)) pictures[handle] = loaded;
}

}  // namespace

namespace kit {

const Picture* FindPicture(int handle) {
  if (handle < 0 || handle >= static_cast<int>(pictures.size())) return nullptr;
  if (!waiting[handle].empty()) LoadWaiting(static_cast<size_t>(handle));
  if (!pictures[handle].texture) return nullptr;  // freed
  return &pictures[handle];
}

bool LoadNextPictureAhead() {
  for (size_t i = 0; i < waiting.size(); ++i) {
    if (!waiting[i].empty()) {
      LoadWaiting(i);
      return true;
    }
  }
  return false;
}

void PicturesEnd() {
  for (Loaded& t : textures) {
    if (t.texture) SDL_DestroyTexture(t.texture);
  }
  textures.clear();
  pictures.clear();
  waiting.clear();
}

}  // namespace kit

// ---- the seam ------------------------------------------------------------------------------

int KitLoadImage(const char* path) {
  if (path && g.load_ahead && !g.headless && sdl.renderer) {
    // Only whether the file opens is known now; the rest when it is loaded.
    SDL_RWops* rw = SDL_RWFromFile(kit::FilePath(path).c_str(), "rb");
    if (!rw) return -1;
    SDL_RWclose(rw);
    const int handle = AddPicture(kit::Picture{});
    waiting[static_cast<size_t>(handle)] = path;
    return handle;
  }
  kit::Picture loaded{};
  if (!LoadTexture(path, &loaded)) return -1;
  return AddPicture(loaded);
}

int KitLoadDividedImage(const char* path, int count, int xcount, int ycount, int w, int h,
                        int* out) {
  if (!out || count <= 0) return -1;
  for (int i = 0; i < count; ++i) out[i] = -1;
  if (xcount <= 0 || ycount <= 0 || w <= 0 || h <= 0 || count > xcount * ycount) return -1;
  kit::Picture whole{};
  SDL_Texture* t = LoadTexture(path, &whole);
  if (!t) return -1;
  int rows = (count + xcount - 1) / xcount;
  if (std::min(count, xcount) * w > whole.rect.w || rows * h > whole.rect.h) {
    DropTexture(t);  // the pieces must lie in the picture
    return -1;
  }
  for (int i = 0; i < count; ++i) {
    out[i] = AddPicture(
        kit::Picture{t, SDL_Rect{(i % xcount) * w, (i / xcount) * h, w, h}, whole.blocks});
  }
  return 0;
}

void KitFreeImage(int handle) {
  if (handle >= 0 && handle < static_cast<int>(waiting.size()) && !waiting[handle].empty()) {
    waiting[handle].clear();  // never loaded: nothing to let go
    return;
  }
  const kit::Picture* im = kit::FindPicture(handle);
  if (!im) return;
  SDL_Texture* const t = im->texture;
  pictures[handle] = kit::Picture{};
  for (const kit::Picture& other : pictures) {
    if (other.texture == t) return;  // another piece of the same picture still uses it
  }
  // Draws already asked for this frame go out first, and the next frame is never taken for
  // the last one shown only because a new texture came at the freed one's address.
  kit::FlushDraws();
  kit::ForgetShownFrame();
  DropTexture(t);
}

int KitImageSize(int handle, int* w, int* h) {
  const kit::Picture* im = kit::FindPicture(handle);
  if (!im) return -1;
  if (w) *w = im->rect.w;
  if (h) *h = im->rect.h;
  return 0;
}
