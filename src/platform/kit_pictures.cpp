// The pictures the game loads, by handle: a whole picture, or the pieces of one cut row by
// row, each a rectangle of a texture the pieces share. Decoded by kit_png_read.cpp, or taken
// from kit_decode_ahead.cpp when it decoded the same picture ahead.
#include <algorithm>
#include <vector>

#include "platform/kit_internal.h"
#include "platform/kit_png.h"

using kit::g;

namespace {

std::vector<SDL_Texture*> textures;  // every texture loaded, until VideoEnd
std::vector<kit::Picture> pictures;  // by handle

SDL_Texture* LoadTexture(const char* path, int* w, int* h) {
  if (!path || !g.renderer) return nullptr;
  SDL_Texture* texture = kit::TakeAhead(path);
  if (!texture) {
    kit::PngRead in{};
    in.renderer = g.renderer;
    kit::ReadPicture(kit::FilePath(path).c_str(), &in);
    texture = in.texture;
    if (in.surface) {  // decoded whole
      texture = SDL_CreateTextureFromSurface(g.renderer, in.surface);
      SDL_FreeSurface(in.surface);
    }
  }
  if (!texture || SDL_QueryTexture(texture, nullptr, nullptr, w, h) != 0) {
    if (texture) SDL_DestroyTexture(texture);
    return nullptr;
  }
  return texture;
}

}  // namespace

namespace kit {

const Picture* FindPicture(int handle) {
  if (handle < 0 || handle >= static_cast<int>(pictures.size())) return nullptr;
  return &pictures[handle];
}

void PicturesEnd() {
  for (SDL_Texture* t : textures) {
    if (t) SDL_DestroyTexture(t);
  }
  textures.clear();
  pictures.clear();
}

}  // namespace kit

// ---- the seam ------------------------------------------------------------------------------

int KitLoadImage(const char* path) {
  int w = 0, h = 0;
  SDL_Texture* t = LoadTexture(path, &w, &h);
  if (!t) return -1;
  textures.push_back(t);
  pictures.push_back(kit::Picture{t, SDL_Rect{0, 0, w, h}});
  return static_cast<int>(pictures.size()) - 1;
}

int KitLoadDividedImage(const char* path, int count, int xcount, int ycount, int w, int h,
                        int* out) {
  if (!out || count <= 0) return -1;
  for (int i = 0; i < count; ++i) out[i] = -1;
  if (xcount <= 0 || ycount <= 0 || w <= 0 || h <= 0 || count > xcount * ycount) return -1;
  int pw = 0, ph = 0;
  SDL_Texture* t = LoadTexture(path, &pw, &ph);
  if (!t) return -1;
  int rows = (count + xcount - 1) / xcount;
  if (std::min(count, xcount) * w > pw || rows * h > ph) {  // the pieces must lie in the picture
    SDL_DestroyTexture(t);
    return -1;
  }
  textures.push_back(t);
  for (int i = 0; i < count; ++i) {
    pictures.push_back(kit::Picture{t, SDL_Rect{(i % xcount) * w, (i / xcount) * h, w, h}});
    out[i] = static_cast<int>(pictures.size()) - 1;
  }
  return 0;
}

int KitImageSize(int handle, int* w, int* h) {
  const kit::Picture* im = kit::FindPicture(handle);
  if (!im) return -1;
  if (w) *w = im->rect.w;
  if (h) *h = im->rect.h;
  return 0;
}
