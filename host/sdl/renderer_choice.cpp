/*
 * Creates a renderer first and then looks at what it draws with, because the OpenGL renderer
 * string can be read only while a context exists. If that turns out to be a software rasteriser,
 * the renderer is replaced by SDL's own. A query that fails counts as not software and leaves the
 * first choice in place.
 */
#include "host/sdl/renderer_choice.h"

#include <string_view>

namespace host::sdl {

namespace {

constexpr unsigned kGlRenderer = 0x1F01;

// Whether the renderer draws through OpenGL on a software rasteriser.
bool on_software_gl(SDL_Renderer* renderer) {
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer, &info) != 0) return false;
  std::string_view name = info.name;
  if (name != "opengl" && name != "opengles2") return false;
  using GetString = const unsigned char* (*)(unsigned);
  auto get_string = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  const unsigned char* gl_renderer = get_string ? get_string(kGlRenderer) : nullptr;
  if (!gl_renderer) return false;
  std::string_view gl = reinterpret_cast<const char*>(gl_renderer);
  return gl.find("llvmpipe") != std::string_view::npos ||
         gl.find("softpipe") != std::string_view::npos ||
         gl.find("Software Rasterizer") != std::string_view::npos;
}

}  // namespace

RendererHandle create_renderer(SDL_Window* window, bool vsync) {
  std::uint32_t flags = SDL_RENDERER_TARGETTEXTURE | (vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
  RendererHandle renderer(SDL_CreateRenderer(window, -1, flags));
  // Tries again without demands, so the result may lack vsync or render targets.
  if (!renderer) renderer.reset(SDL_CreateRenderer(window, -1, 0));
  if (!renderer || SDL_getenv("SDL_RENDER_DRIVER") || !on_software_gl(renderer.get())) {
    return renderer;
  }
  // SDL allows one renderer per window, so the old one must go before the next is created.
  renderer.reset();
  // Without this SDL would put the window's image through OpenGL again.
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  RendererHandle software(SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE));
  if (software) return software;
  // The last resort is the first choice again; the handle is empty if that fails too.
  return RendererHandle(SDL_CreateRenderer(window, -1, flags));
}

}  // namespace host::sdl
