/*
 * Keeps a list of open SDL controllers in step with the plug events and merges them into one
 * PadState. A button counts as held when at least one pad holds it, and the stick pushed furthest
 * sideways wins. Button and axis events are only claimed here, because state() asks SDL for the
 * current values itself.
 */
#include "host/sdl/game_pads.h"

#include <cmath>

namespace host::sdl {

namespace {

// clang-format off
// pad button                      SDL's
constexpr struct {
  PadButton button;
  SDL_GameControllerButton sdl;
} kButtons[] = {
  {PadButton::a,          SDL_CONTROLLER_BUTTON_A},
  {PadButton::b,          SDL_CONTROLLER_BUTTON_B},
  {PadButton::start,      SDL_CONTROLLER_BUTTON_START},
  {PadButton::dpad_up,    SDL_CONTROLLER_BUTTON_DPAD_UP},
  {PadButton::dpad_down,  SDL_CONTROLLER_BUTTON_DPAD_DOWN},
  {PadButton::dpad_left,  SDL_CONTROLLER_BUTTON_DPAD_LEFT},
  {PadButton::dpad_right, SDL_CONTROLLER_BUTTON_DPAD_RIGHT},
};
// clang-format on

constexpr double kAxisFull = 32767;

}  // namespace

bool GamePads::take_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_CONTROLLERDEVICEADDED:
      // A pad that cannot be opened is left out, as if it were not there.
      if (SDL_GameController* pad = SDL_GameControllerOpen(event.cdevice.which)) {
        pads_.emplace_back(pad);
      }
      return true;
    case SDL_CONTROLLERDEVICEREMOVED:
      std::erase_if(pads_, [&](const GameControllerHandle& pad) {
        return SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(pad.get())) ==
               event.cdevice.which;
      });
      return true;
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP:
    case SDL_CONTROLLERAXISMOTION:
      return true;
    default:
      return false;
  }
}

PadState GamePads::state() const {
  PadState state;
  for (const GameControllerHandle& pad : pads_) {
    for (const auto& button : kButtons) {
      if (SDL_GameControllerGetButton(pad.get(), button.sdl)) state.hold(button.button);
    }
    double x = SDL_GameControllerGetAxis(pad.get(), SDL_CONTROLLER_AXIS_LEFTX) / kAxisFull;
    // The axis runs from -32768 to 32767, so full left divides to slightly below -1 and is
    // clamped. On equal deflection the earlier pad keeps its value.
    if (std::abs(x) > std::abs(state.left_x)) state.left_x = std::max(-1.0, x);
    const char* name = SDL_GameControllerName(pad.get());
    state.names.emplace_back(name ? name : "game pad");
  }
  return state;
}

}  // namespace host::sdl
