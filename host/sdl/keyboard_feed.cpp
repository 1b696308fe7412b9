/*
 * Turns key events into scan code bytes and stretches quick taps, so that a key pressed and
 * released between two poll points is released only at the next one. The caller must send on the
 * bytes that next_poll_point returns, or such a key stays down for the PC.
 */
#include "host/sdl/keyboard_feed.h"

#include <algorithm>

#include "host/sdl/scan_codes.h"

namespace host::sdl {

namespace {

bool contains(const std::vector<int>& keys, int key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

void remove(std::vector<int>& keys, int key) {
  std::erase(keys, key);
}

void append(std::vector<std::uint8_t>& bytes, const std::vector<std::uint8_t>& more) {
  bytes.insert(bytes.end(), more.begin(), more.end());
}

}  // namespace

std::vector<std::uint8_t> KeyboardFeed::press(int sdl_scancode) {
  std::vector<std::uint8_t> bytes = scan_bytes(sdl_scancode, true);
  // A key without scan codes is not remembered, so its release sends nothing either.
  if (bytes.empty()) return bytes;
  if (!contains(down_, sdl_scancode)) down_.push_back(sdl_scancode);
  if (!contains(pressed_since_poll_, sdl_scancode)) pressed_since_poll_.push_back(sdl_scancode);
  // A new press cancels the waiting release, since the key is down again.
  remove(held_back_, sdl_scancode);
  return bytes;
}

std::vector<std::uint8_t> KeyboardFeed::release(int sdl_scancode) {
  if (!contains(down_, sdl_scancode) || contains(held_back_, sdl_scancode)) return {};
  if (contains(pressed_since_poll_, sdl_scancode)) {
    held_back_.push_back(sdl_scancode);
    return {};
  }
  remove(down_, sdl_scancode);
  return scan_bytes(sdl_scancode, false);
}

std::vector<std::uint8_t> KeyboardFeed::release_all() {
  std::vector<std::uint8_t> bytes;
  for (int key : down_) append(bytes, scan_bytes(key, false));
  down_.clear();
  pressed_since_poll_.clear();
  held_back_.clear();
  return bytes;
}

std::vector<std::uint8_t> KeyboardFeed::next_poll_point() {
  // Both lists must be emptied before release() runs, because it returns nothing for a key still
  // in either of them.
  pressed_since_poll_.clear();
  std::vector<int> taps;
  taps.swap(held_back_);
  std::vector<std::uint8_t> bytes;
  for (int key : taps) append(bytes, release(key));
  return bytes;
}

}  // namespace host::sdl
