#include "tests/soak/random_user.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace soak {

namespace {

struct KeyChoice {
  const char* name;
  std::uint32_t weight;    // how often it is pressed, against the others
  std::uint32_t max_hold;  // steps it may stay down
};

// clang-format off
constexpr KeyChoice kKeys[] = {
  // name        weight  max_hold
  {"F12",        3,      6},
  {"F1",         4,      12},
  {"F2",         4,      12},
  {"F5",         5,      12},
  {"F6",         5,      12},
  {"Tab",        10,     6},
  {"Enter",      12,     8},
  {"Up",         12,     10},
  {"Down",       12,     10},
  {"Left",       6,      30},
  {"Right",      6,      30},
  {"GreyUp",     3,      10},
  {"GreyDown",   3,      10},
  {"GreyLeft",   3,      30},
  {"GreyRight",  3,      30},
  {"LShift",     8,      60},
  {"Backspace",  8,      60},
  {"O",          5,      200},
  {"P",          5,      200},
  {"A",          2,      3},
  {"Z",          2,      3},
  {"7",          3,      3},
  {"0",          2,      3},
  {"Space",      2,      3},
  {"Minus",      2,      3},
  {"Plus",       1,      3},
};
// clang-format on

constexpr const char* kButtons[] = {"none", "left", "right", "both"};

// Out of range on every side by a little, so the driver's limits are met.
constexpr int kMinX = -8, kMaxX = 328, kMinY = -8, kMaxY = 208;

}  // namespace

std::uint32_t RandomUser::below(std::uint32_t n) {
  // A 64-bit linear congruential step; its high bits are good enough for a user.
  state_ = state_ * 6364136223846793005u + 1442695040888963407u;
  return std::uint32_t((state_ >> 33) % n);
}

bool RandomUser::held(const char* name) const {
  return std::any_of(held_.begin(), held_.end(),
                     [&](const HeldKey& k) { return std::strcmp(k.name, name) == 0; });
}

void RandomUser::maybe_press(std::vector<std::string>& lines) {
  if (below(8) != 0) return;
  std::uint32_t total = 0;
  for (const KeyChoice& k : kKeys) total += k.weight;
  std::uint32_t pick = below(total);
  const KeyChoice* key = std::begin(kKeys);
  while (pick >= key->weight) pick -= key++->weight;
  if (held(key->name)) return;
  held_.push_back({key->name, 1 + below(key->max_hold)});
  lines.push_back(std::string("press ") + key->name);
}

void RandomUser::maybe_release(std::vector<std::string>& lines) {
  for (auto it = held_.begin(); it != held_.end();) {
    if (--it->steps_left == 0) {
      lines.push_back(std::string("release ") + it->name);
      it = held_.erase(it);
    } else {
      ++it;
    }
  }
}

void RandomUser::maybe_move(std::vector<std::string>& lines) {
  std::uint32_t roll = below(16);
  if (roll >= 5) return;
  if (roll == 0) {
    // Left press or release, at times with the right button too.
    buttons_ ^= below(6) == 0 ? 2u : 1u;
  } else if (roll == 1 && below(8) == 0) {
    x_ = kMinX + int(below(kMaxX - kMinX + 1));
    y_ = kMinY + int(below(kMaxY - kMinY + 1));
  } else {
    x_ = std::clamp(x_ + int(below(25)) - 12, kMinX, kMaxX);
    y_ = std::clamp(y_ + int(below(25)) - 12, kMinY, kMaxY);
  }
  lines.push_back("mouse " + std::to_string(x_) + " " + std::to_string(y_) + " " +
                  kButtons[buttons_]);
}

std::vector<std::string> RandomUser::step() {
  std::vector<std::string> lines;
  maybe_release(lines);
  maybe_press(lines);
  maybe_move(lines);
  return lines;
}

}  // namespace soak
