#pragma once
// The VGA colour table (DAC): 256 entries of red, green and blue, 6 bits each.
//   Port 3C8h: write index; the next three writes to 3C9h fill that entry, then the index
//     moves on to the next entry (255 wraps to 0).
//   Port 3C7h: read index; reads of 3C9h return components likewise.
//   Port 3C9h: data; only the low 6 bits of a written value are kept.
// The pixel mask (3C6h) and the state register (read of 3C7h) are not offered.

#include <array>

#include "pc/types.h"

namespace pc {

class StateReader;
class StateWriter;

class Dac {
 public:
  struct Entry {
    u8 red = 0, green = 0, blue = 0;
    friend bool operator==(const Entry&, const Entry&) = default;
  };

  void write_index(u8 index);
  void read_index(u8 index);
  void write_data(u8 value);
  u8 read_data();

  const std::array<Entry, 256>& entries() const { return entries_; }
  // Counts every change of the table, so a viewer can convert colours only when it changes.
  u32 generation() const { return generation_; }
  // The device's state, saved and loaded field by field (device_state.h).
  void save(StateWriter& out) const;
  void load(StateReader& in);

 private:
  std::array<Entry, 256> entries_{};
  u8 write_entry_ = 0;
  u8 write_component_ = 0;
  u8 read_entry_ = 0;
  u8 read_component_ = 0;
  u32 generation_ = 0;
};

}  // namespace pc
