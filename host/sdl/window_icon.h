#pragma once
// The game's icon on its windows, for the window manager and the task bar (_NET_WM_ICON): the
// 64-pixel PNG of the icons the page has too, carried in the program.

#include <cstdint>
#include <span>

#include <SDL.h>

namespace host::sdl {

// The icon's PNG file (generated at build time).
std::span<const std::uint8_t> window_icon_png();

// Gives the window the icon; a window without one works as well, so a failure is only said.
void set_window_icon(SDL_Window* window);

}  // namespace host::sdl
