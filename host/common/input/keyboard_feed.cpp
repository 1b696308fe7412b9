/*
 * Turns raw key events into InputActions, deferring some of them to the next poll point. press and
 * release run as events arrive and note in shared lists what the PC still has to be told;
 * next_poll_point then settles those notes. down_ is the main list: a usage enters it on an
 * accepted press and stays while its release is held back or its tap is still pending.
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

}  // namespace

KeyboardFeed::Tap* KeyboardFeed::tap_of(int usage) {
  auto it =
      std::find_if(taps_.begin(), taps_.end(), [usage](const Tap& t) { return t.usage == usage; });
  return it == taps_.end() ? nullptr : &*it;
}

std::optional<InputAction> KeyboardFeed::press(int usage, bool repeat, bool as_tap,
                                               Clock::time_point now) {
  if (contains(down_before_focus_, usage) || (repeat && !contains(down_, usage)) || tap_of(usage)) {
    return std::nullopt;
  }
  std::optional<InputAction> action = key_action(usage, true);
  if (!action) return action;
  if (as_tap && !contains(down_, usage)) taps_.push_back({usage, now});
  if (!contains(down_, usage)) down_.push_back(usage);
  if (!contains(pressed_since_poll_, usage)) pressed_since_poll_.push_back(usage);
  // Pressed again before the poll point, the key is down once more, so the release waiting for it
  // must not go out.
  remove(held_back_, usage);
  return action;
}

std::optional<InputAction> KeyboardFeed::release(int usage) {
  remove(down_before_focus_, usage);
  if (Tap* tap = tap_of(usage)) {
    // Copied first, because the erase below leaves tap dangling. A tap already released owes the
    // PC nothing; one not yet released goes on below and is held back like any fresh press.
    bool released = tap->released;
    std::erase_if(taps_, [usage](const Tap& t) { return t.usage == usage; });
    if (released) {
      remove(down_, usage);
      return std::nullopt;
    }
  }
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
  for (int key : down_) {
    Tap* tap = tap_of(key);
    if (!tap || !tap->released) actions.push_back(*key_action(key, false));
  }
  down_.clear();
  pressed_since_poll_.clear();
  held_back_.clear();
  taps_.clear();
  return actions;
}

std::vector<InputAction> KeyboardFeed::next_poll_point(Clock::time_point now) {
  // Cleared before the release calls below, which would otherwise hold the same keys back again;
  // the swap empties held_back_ for the same reason.
  pressed_since_poll_.clear();
  std::vector<int> taps;
  taps.swap(held_back_);
  std::vector<InputAction> actions;
  for (int key : taps) {
    if (std::optional<InputAction> action = release(key)) actions.push_back(*action);
  }
  // Pressed at 0 ms with polls every 100 ms, a tap is released at 100 and pressed again at 300,
  // the first poll at or past 250. It then leaves taps_ but stays in down_, so release() treats it
  // normally.
  for (auto tap = taps_.begin(); tap != taps_.end();) {
    if (!tap->released) {
      tap->released = true;
      actions.push_back(*key_action(tap->usage, false));
    } else if (now - tap->pressed >= kTapHeldAfter) {
      // Held on: from here a key like any other.
      actions.push_back(*key_action(tap->usage, true));
      tap = taps_.erase(tap);
      continue;
    }
    ++tap;
  }
  return actions;
}

void KeyboardFeed::down_before_focus(const std::vector<int>& usages) {
  for (int usage : usages) {
    if (!contains(down_, usage) && !contains(down_before_focus_, usage)) {
      down_before_focus_.push_back(usage);
    }
  }
}

std::vector<std::uint8_t> KeyboardFeed::held_codes() const {
  std::vector<std::uint8_t> codes;
  for (int usage : down_) codes.push_back(key_action(usage, true)->key.code);
  return codes;
}

}  // namespace host
