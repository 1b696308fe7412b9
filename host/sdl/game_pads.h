#pragma once
// The game pads plugged in, as SDL's game controllers: opened as they come and closed as they
// go (SDL announces the pads already plugged in at start as coming too), and read together as
// the hosts' one pad state (host/common/input/pad_mapping.h).

#include <SDL.h>

#include <vector>

#include "host/common/input/pad_mapping.h"
#include "host/sdl/sdl_handles.h"

namespace host::sdl {

class GamePads {
 public:
  // A pad came or went: it is opened or closed. Whether the event was a pad's.
  bool take_event(const SDL_Event& event);
  PadState state() const;

 private:
  std::vector<GameControllerHandle> pads_;
};

}  // namespace host::sdl
