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

}  // namespace

std::optional<InputAction> KeyboardFeed::press(int usage) {
  std::optional<InputAction> action = key_action(usage, true);
  if (!action) return action;
  if (!contains(down_, usage)) down_.push_back(usage);
  if (!contains(pressed_since_poll_, usage)) pressed_since_poll_.push_back(usage);
  remove(held_back_, usage);
  return action;
}

std::optional<InputAction> KeyboardFeed::release(int usage) {
  if (!contains(down_, usage) || contains(held_back_, usage)) return std::nullopt;
  if (contains(pressed_since_poll_, usage)) {
    held_back_.push_back(usage);
    return std::nullopt;
  }
  remove(down_, usage);
  return key_action(usage, false);
}

std::vector<InputAction> KeyboardFeed::release_all() {
  std::vector<InputAction> actions;
  for (int key : down_) actions.push_back(*key_action(key, false));
  down_.clear();
  pressed_since_poll_.clear();
  held_back_.clear();
  return actions;
}

std::vector<InputAction> KeyboardFeed::next_poll_point() {
  pressed_since_poll_.clear();
  std::vector<int> taps;
  taps.swap(held_back_);
  std::vector<InputAction> actions;
  for (int key : taps) {
    if (std::optional<InputAction> action = release(key)) actions.push_back(*action);
  }
  return actions;
}

}  // namespace host
