/*
 * Decodes the embedded PNG to RGBA pixels with libpng's simplified API and lends them to an SDL
 * surface for as long as it takes to set the icon.
 */
#include "host/sdl/window_icon.h"

#include <png.h>

#include <cstdio>
#include <vector>

namespace host::sdl {

void set_window_icon(SDL_Window* window) {
  std::span<const std::uint8_t> file = window_icon_png();
  png_image image{};
  image.version = PNG_IMAGE_VERSION;
  std::vector<std::uint8_t> pixels;
  if (png_image_begin_read_from_memory(&image, file.data(), file.size())) {
    image.format = PNG_FORMAT_RGBA;
    pixels.resize(PNG_IMAGE_SIZE(image));
    if (!png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr)) pixels.clear();
  }
  // The surface uses the vector's pixels without copying them, so the vector must outlive it. A
  // row is width * 4 bytes: 256 for 64 pixels.
  SDL_Surface* icon = pixels.empty() ? nullptr
                                     : SDL_CreateRGBSurfaceWithFormatFrom(
                                           pixels.data(), int(image.width), int(image.height), 32,
                                           int(image.width * 4), SDL_PIXELFORMAT_RGBA32);
  if (!icon) {
    std::fprintf(stderr, "zorban: the window has no icon: %s\n",
                 pixels.empty() ? image.message : SDL_GetError());
    return;
  }
  SDL_SetWindowIcon(window, icon);
  SDL_FreeSurface(icon);
}

}  // namespace host::sdl
