#pragma once
// SDL's objects with their owners, and SDL's own failures as exceptions.

#include <SDL.h>

#include <memory>
#include <stdexcept>
#include <string>

namespace host::sdl {

struct SdlDeleter {
  void operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
  void operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
  void operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }
  void operator()(SDL_GameController* c) const { SDL_GameControllerClose(c); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using GameControllerHandle = std::unique_ptr<SDL_GameController, SdlDeleter>;

// Throws std::runtime_error with SDL's message for what failed.
[[noreturn]] inline void throw_sdl_error(const std::string& what) {
  throw std::runtime_error(what + ": " + SDL_GetError());
}

}  // namespace host::sdl
