#pragma once
// Whether a window manager runs on the window's display. Without one, nothing answers a
// window's request for full screen: the window stays as it was while SDL draws for the whole
// display, so the window covers the display itself instead.

#include <SDL.h>

namespace host::sdl {

bool has_window_manager(SDL_Window* window);

}  // namespace host::sdl
