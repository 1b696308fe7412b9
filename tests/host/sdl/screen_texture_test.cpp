#include "host/sdl/screen_texture.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace host::sdl {
namespace {

struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};

// A screen's texture on SDL's software renderer over a surface, read back pixel by pixel.
class ScreenTextureTest : public ::testing::Test {
 protected:
  static constexpr Size kSource{4, 2};

  std::uint32_t drawn(int x, int y) const {
    return static_cast<const std::uint32_t*>(surface->pixels)[y * surface->pitch / 4 + x] |
           0xFF000000;
  }

  std::unique_ptr<SDL_Surface, SurfaceFree> surface{
      SDL_CreateRGBSurfaceWithFormat(0, 16, 16, 32, SDL_PIXELFORMAT_ARGB8888)};
  RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
};

// Each new picture shows, whichever texture the drawing takes it from: at smooth scaling a
// pane of a whole multiple draws the picture's own texture, any other pane the smooth one.
TEST_F(ScreenTextureTest, EveryNewPictureIsDrawnAtEveryScalingAndPane) {
  const Rect whole{0, 0, 8, 4};
  const Rect other{0, 0, 10, 7};
  for (Scaling scaling : {Scaling::smooth, Scaling::nearest, Scaling::integer}) {
    SCOPED_TRACE(int(scaling));
    ScreenTexture texture(renderer.get(), kSource, scaling);
    std::uint32_t colour = 0xFF102030;
    for (Rect pane : {whole, other, whole, whole, other, other}) {
      colour += 0x00010101;
      texture.update(std::vector<std::uint32_t>(kSource.w * kSource.h, colour));
      texture.draw(pane);
      SDL_RenderPresent(renderer.get());
      EXPECT_EQ(drawn(1, 1), colour) << pane.w << "x" << pane.h;
    }
  }
}

// The last picture stays when the pane alone changes, from the smooth texture to the
// picture's own and back.
TEST_F(ScreenTextureTest, ADrawWithoutANewPictureShowsTheLastOne) {
  for (Scaling scaling : {Scaling::smooth, Scaling::nearest, Scaling::integer}) {
    SCOPED_TRACE(int(scaling));
    ScreenTexture texture(renderer.get(), kSource, scaling);
    texture.update(std::vector<std::uint32_t>(kSource.w * kSource.h, 0xFF405060));
    for (Rect pane : {Rect{0, 0, 10, 7}, Rect{0, 0, 8, 4}, Rect{0, 0, 12, 7}}) {
      texture.draw(pane);
      SDL_RenderPresent(renderer.get());
      EXPECT_EQ(drawn(1, 1), 0xFF405060u) << pane.w << "x" << pane.h;
    }
  }
}

}  // namespace
}  // namespace host::sdl
