/*
 * Keeps the colour table behind separate write and read cursors, so reading entries back does not
 * disturb a write in progress. Each cursor is an entry and a component that steps through red,
 * green and blue.
 */
#include "pc/dac.h"

#include "pc/device_state.h"

namespace pc {

namespace {
u8& component(Dac::Entry& e, u8 which) {
  return which == 0 ? e.red : which == 1 ? e.green : e.blue;
}
}  // namespace

void Dac::write_index(u8 index) {
  // Setting the index restarts at red, even in the middle of an entry; components already written
  // stay, since each is stored at once.
  write_entry_ = index;
  write_component_ = 0;
}

void Dac::read_index(u8 index) {
  read_entry_ = index;
  read_component_ = 0;
}

void Dac::write_data(u8 value) {
  component(entries_[write_entry_], write_component_) = value & 0x3F;
  // Every data write counts, even one that stores the same value or only part of an entry.
  ++generation_;
  if (++write_component_ == 3) {
    write_component_ = 0;
    ++write_entry_;
  }
}

u8 Dac::read_data() {
  u8 v = component(entries_[read_entry_], read_component_);
  if (++read_component_ == 3) {
    read_component_ = 0;
    ++read_entry_;
  }
  return v;
}

void Dac::save(StateWriter& out) const {
  for (const Entry& e : entries_) {
    out.put8(e.red);
    out.put8(e.green);
    out.put8(e.blue);
  }
  out.put8(write_entry_);
  out.put8(write_component_);
  out.put8(read_entry_);
  out.put8(read_component_);
}

void Dac::load(StateReader& in) {
  std::array<Entry, 256> entries;
  for (Entry& e : entries) {
    e.red = in.get8();
    e.green = in.get8();
    e.blue = in.get8();
    check_state(e.red < 64 && e.green < 64 && e.blue < 64, "a colour component above 63");
  }
  u8 write_entry = in.get8();
  u8 write_component = in.get8();
  u8 read_entry = in.get8();
  u8 read_component = in.get8();
  check_state(write_component < 3 && read_component < 3, "a colour component index above 2");
  entries_ = entries;
  write_entry_ = write_entry;
  write_component_ = write_component;
  read_entry_ = read_entry;
  read_component_ = read_component;
  // The generation is not part of the saved state; moving it on tells a viewer to convert the
  // loaded colours.
  ++generation_;
}

}  // namespace pc
