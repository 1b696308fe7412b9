/*
 * Looks up scan codes in the shared key table and polls the machine until an entry clears.
 */
#include "src/base/keys.h"

#include "src/base/binding.h"
#include "src/base/frame_data.h"

namespace zorban {

bool test_key(u8 scan_code) {
  return frame_data().key_table[scan_code & 0x7F] != 0;
}

void wait_key_release(u8 scan_code) {
  while (test_key(scan_code)) machine().poll(pc::PollPoint::key_wait);
}

}  // namespace zorban
