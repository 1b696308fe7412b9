#include "host/common/input/pad_mapping.h"

#include <algorithm>
#include <array>

namespace host {

namespace {

// What holds a key: a button, or the left stick pushed left or right.
enum class PadControl : std::uint8_t {
  a = std::uint8_t(PadButton::a),
  b = std::uint8_t(PadButton::b),
  start = std::uint8_t(PadButton::start),
  dpad_up = std::uint8_t(PadButton::dpad_up),
  dpad_down = std::uint8_t(PadButton::dpad_down),
  dpad_left = std::uint8_t(PadButton::dpad_left),
  dpad_right = std::uint8_t(PadButton::dpad_right),
  stick_left,
  stick_right,
};
enum class PadMode { play, edit, both };

struct PadBinding {
  PadControl control;
  PadMode mode;
  int usage;  // USB HID usage of the key held
};

// clang-format off
// control                 mode           key
constexpr auto kBindings = std::to_array<PadBinding>({
  {PadControl::a,           PadMode::both, 0x28},  // Enter
  {PadControl::b,           PadMode::both, 0x2B},  // Tab
  {PadControl::start,       PadMode::both, 0x45},  // F12
  {PadControl::dpad_left,   PadMode::play, 0x12},  // O
  {PadControl::dpad_right,  PadMode::play, 0x13},  // P
  {PadControl::stick_left,  PadMode::play, 0x12},  // O
  {PadControl::stick_right, PadMode::play, 0x13},  // P
  {PadControl::dpad_up,     PadMode::edit, 0x52},  // grey Up
  {PadControl::dpad_down,   PadMode::edit, 0x51},  // grey Down
  {PadControl::dpad_left,   PadMode::edit, 0x50},  // grey Left
  {PadControl::dpad_right,  PadMode::edit, 0x4F},  // grey Right
});
static_assert(kBindings.size() == 11);
// clang-format on

bool held(const PadState& pads, PadControl control) {
  switch (control) {
    case PadControl::stick_left:
      return pads.left_x <= -kStickHeld;
    case PadControl::stick_right:
      return pads.left_x >= kStickHeld;
    default:
      return pads.held(PadButton(control));
  }
}

}  // namespace

std::vector<int> pad_keys(const PadState& pads, bool edit_mode) {
  PadMode mode = edit_mode ? PadMode::edit : PadMode::play;
  std::vector<int> keys;
  for (const PadBinding& binding : kBindings) {
    bool in_mode = binding.mode == PadMode::both || binding.mode == mode;
    if (in_mode && held(pads, binding.control) &&
        std::find(keys.begin(), keys.end(), binding.usage) == keys.end()) {
      keys.push_back(binding.usage);
    }
  }
  return keys;
}

}  // namespace host
