/*
 * Compares what the emulated machine believes is held with what the person holds, and builds the
 * input that removes the surplus. Nothing is ever pressed: a key or button only the person holds
 * is left alone.
 */
#include "host/common/interactive/held_input.h"

#include <algorithm>

#include "pc/scan_codes.h"

namespace host {

namespace {

bool machine_holds(const pc::Pc& pc, const zorban::DataSegment& ds, std::uint8_t code) {
  if (ds.frame.key_table[code]) return true;
  std::uint8_t shifts = pc.bios_keyboard.shift_flags();
  switch (code) {
    case pc::scan::kRightShift:
      return shifts & 0x01;
    case pc::scan::kLeftShift:
      return shifts & 0x02;
    case pc::scan::kCtrl:
      return shifts & 0x04;
    default:
      return false;
  }
}

}  // namespace

std::vector<InputAction> releases_not_held(const pc::Pc& pc, const zorban::DataSegment& ds,
                                           const HeldByPerson& person) {
  std::vector<InputAction> releases;
  // Code 0 is skipped. The 8-bit counter ends the loop only while the table has fewer than 256
  // entries.
  for (std::uint8_t code = 1; code < std::size(ds.frame.key_table); ++code) {
    bool held = std::find(person.codes.begin(), person.codes.end(), code) != person.codes.end();
    if (!held && machine_holds(pc, ds, code)) {
      releases.push_back({InputAction::Kind::release, {false, code}});
    }
  }
  std::uint8_t buttons = pc.mouse.buttons();
  // With machine buttons 3 and person 1, the report carries 1; with machine 1 and person 3 there
  // is none.
  if (buttons & ~person.buttons) {
    releases.push_back({.kind = InputAction::Kind::mouse,
                        .x = pc.mouse.x(),
                        .y = pc.mouse.y(),
                        .buttons = std::uint8_t(buttons & person.buttons)});
  }
  return releases;
}

}  // namespace host
