#include "pc/dac.h"

namespace pc {

namespace {
u8& component(Dac::Entry& e, u8 which) {
  return which == 0 ? e.red : which == 1 ? e.green : e.blue;
}
}  // namespace

void Dac::write_index(u8 index) {
  write_entry_ = index;
  write_component_ = 0;
}

void Dac::read_index(u8 index) {
  read_entry_ = index;
  read_component_ = 0;
}

void Dac::write_data(u8 value) {
  component(entries_[write_entry_], write_component_) = value & 0x3F;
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

}  // namespace pc
