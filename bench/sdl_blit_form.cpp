// SDL is used here only as the peer that the compiled sprites are measured against.
#include <SDL.h>

#include <cstring>
#include <stdexcept>

#include "bench/draw_forms.h"

namespace bench {

namespace {

// Whole rows of the 64 KB back buffer, as one 8-bit surface.
constexpr int kBufferRows = 65536 / kRowBytes;

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using Surface = std::unique_ptr<SDL_Surface, SurfaceFree>;
struct PaletteFree {
  void operator()(SDL_Palette* p) const { SDL_FreePalette(p); }
};

struct Blit {
  SDL_Surface* sprite;
  SDL_Rect source;
  SDL_Rect to;
};

void check(bool ok, const char* what) {
  if (!ok) throw std::runtime_error(std::string(what) + ": " + SDL_GetError());
}

// Rows that pass the row test, in runs of rows that follow one another in the buffer; a run
// of rows becomes a blit at its start, and a second one row lower and 320 to the left for
// the pixels that run past column 319 into the next buffer row.
void add_blits(std::vector<Blit>& blits, SDL_Surface* sprite, const SheetSprite& s, u16 offset) {
  auto start = [&](int k) { return int(u16(offset + k * kRowBytes)); };
  int k = 0;
  while (k < s.height) {
    if (start(k) >= kPictureEnd) {
      ++k;
      continue;
    }
    int first = k;
    while (k < s.height && start(k) < kPictureEnd) ++k;
    SDL_Rect source{0, first, s.width, k - first};
    int x = start(first) % kRowBytes, y = start(first) / kRowBytes;
    blits.push_back({sprite, source, {x, y, 0, 0}});
    if (x + s.width > kRowBytes) blits.push_back({sprite, source, {x - kRowBytes, y + 1, 0, 0}});
  }
}

class SdlColourKeyForm : public DrawForm {
 public:
  SdlColourKeyForm(const CapturedFrame& frame, const SpriteSheets& sheets, bool rle) : rle_(rle) {
    palette_.reset(SDL_AllocPalette(256));
    check(palette_ != nullptr, "SDL_AllocPalette");
    for (const SheetSprite& s : sheets.sprites) sprites_.push_back(sprite_surface(s));
    for (const Placement& p : frame.placements)
      add_blits(blits_, sprites_[p.sprite].get(), sheets.sprites[p.sprite], p.offset);
  }
  std::string name() const override { return rle_ ? "sdl_colour_key_rle" : "sdl_colour_key"; }
  void draw(u8* back) override {
    // A new destination surface would make SDL map, and so run-length encode, every sprite
    // again; one surface whose pixels are pointed at the buffer keeps the encoding.
    if (!target_) target_ = buffer_surface(back);
    target_->pixels = back;
    for (const Blit& b : blits_) {
      SDL_Rect source = b.source, to = b.to;
      SDL_BlitSurface(b.sprite, &source, target_.get(), &to);
    }
  }

 private:
  Surface sprite_surface(const SheetSprite& s) {
    Surface surface(
        SDL_CreateRGBSurfaceWithFormat(0, s.width, s.height, 8, SDL_PIXELFORMAT_INDEX8));
    check(surface != nullptr, "SDL_CreateRGBSurfaceWithFormat");
    for (int y = 0; y < s.height; ++y)
      std::memcpy(static_cast<u8*>(surface->pixels) + y * surface->pitch, s.pixels + y * s.stride,
                  s.width);
    check(SDL_SetSurfacePalette(surface.get(), palette_.get()) == 0, "SDL_SetSurfacePalette");
    check(SDL_SetColorKey(surface.get(), SDL_TRUE, 0) == 0, "SDL_SetColorKey");
    if (rle_) check(SDL_SetSurfaceRLE(surface.get(), 1) == 0, "SDL_SetSurfaceRLE");
    return surface;
  }

  Surface buffer_surface(u8* back) {
    Surface surface(SDL_CreateRGBSurfaceWithFormatFrom(back, kRowBytes, kBufferRows, 8, kRowBytes,
                                                       SDL_PIXELFORMAT_INDEX8));
    check(surface != nullptr, "SDL_CreateRGBSurfaceWithFormatFrom");
    check(SDL_SetSurfacePalette(surface.get(), palette_.get()) == 0, "SDL_SetSurfacePalette");
    return surface;
  }

  bool rle_;
  std::unique_ptr<SDL_Palette, PaletteFree> palette_;
  std::vector<Surface> sprites_;
  std::vector<Blit> blits_;
  Surface target_;
};

}  // namespace

std::unique_ptr<DrawForm> sdl_colour_key_form(const CapturedFrame& frame,
                                              const SpriteSheets& sheets, bool rle) {
  return std::make_unique<SdlColourKeyForm>(frame, sheets, rle);
}

}  // namespace bench
