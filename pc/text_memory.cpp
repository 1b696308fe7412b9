/*
 * Saves and loads the whole cell array as one block of bytes.
 */
#include "pc/text_memory.h"

#include "pc/device_state.h"

namespace pc {

void TextMemory::save(StateWriter& out) const {
  out.put_bytes(bytes_);
}

void TextMemory::load(StateReader& in) {
  in.get_bytes(bytes_);
}

}  // namespace pc
