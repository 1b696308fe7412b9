#include "host/sdl/keyboard_feed.h"

#include <algorithm>

#include "host/sdl/scan_codes.h"

namespace host::sdl {

std::vector<std::uint8_t> KeyboardFeed::press(int sdl_scancode) {
  std::vector<std::uint8_t> bytes = scan_bytes(sdl_scancode, true);
  if (!bytes.empty() && std::find(down_.begin(), down_.end(), sdl_scancode) == down_.end()) {
    down_.push_back(sdl_scancode);
  }
  return bytes;
}

std::vector<std::uint8_t> KeyboardFeed::release(int sdl_scancode) {
  auto it = std::find(down_.begin(), down_.end(), sdl_scancode);
  if (it == down_.end()) return {};
  down_.erase(it);
  return scan_bytes(sdl_scancode, false);
}

std::vector<std::uint8_t> KeyboardFeed::release_all() {
  std::vector<std::uint8_t> bytes;
  for (int key : down_) {
    std::vector<std::uint8_t> b = scan_bytes(key, false);
    bytes.insert(bytes.end(), b.begin(), b.end());
  }
  down_.clear();
  return bytes;
}

}  // namespace host::sdl
