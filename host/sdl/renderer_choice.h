#pragma once
// The renderer for a window. A GPU renderer when there is a GPU; where OpenGL is only Mesa's
// software rasteriser (a virtual display, a machine without a GPU), SDL's own software
// renderer drawing straight into the window's shared-memory image costs a fraction of the
// processor time. A renderer the user names in SDL_RENDER_DRIVER is taken as it is.

#include <SDL.h>

#include "host/sdl/sdl_handles.h"

namespace host::sdl {

RendererHandle create_renderer(SDL_Window* window, bool vsync);

}  // namespace host::sdl
