/*
 * Follows each key through three lists. A key in held_back_ is still in down_, as its release has
 * not been sent; next_poll_point sends it, and release_all covers it through down_.
 */
#include "host/common/input/keyboard_feed.h"

#include <algorithm>

#include "host/common/input/key_table.h"

namespace host {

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

std::vector<std::uint8_t> KeyboardFeed::press(int usage) {
  std::vector<std::uint8_t> bytes = scan_bytes(usage, true);
  if (bytes.empty()) return bytes;
  if (!contains(down_, usage)) down_.push_back(usage);
  if (!contains(pressed_since_poll_, usage)) pressed_since_poll_.push_back(usage);
  // A new press cancels a release held back earlier, so the key stays down until it is released
  // again.
  remove(held_back_, usage);
  return bytes;
}

std::vector<std::uint8_t> KeyboardFeed::release(int usage) {
  if (!contains(down_, usage) || contains(held_back_, usage)) return {};
  if (contains(pressed_since_poll_, usage)) {
    held_back_.push_back(usage);
    return {};
  }
  remove(down_, usage);
  return scan_bytes(usage, false);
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
  // Both lists must be empty before the loop, or release() would hold the key back again or return
  // nothing.
  pressed_since_poll_.clear();
  std::vector<int> taps;
  taps.swap(held_back_);
  std::vector<std::uint8_t> bytes;
  for (int key : taps) append(bytes, release(key));
  return bytes;
}

}  // namespace host
