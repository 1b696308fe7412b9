/*
 * Polls until the key's entry is 0; masking makes release code 9Eh wait on entry 1Eh.
 */
#include "src/frame/keys.h"

#include "src/frame/instance.h"

namespace zorban {

void wait_key_release(u8 scan_code) {
  while (ds().frame.key_table[scan_code & 0x7F] != 0) machine().poll(pc::PollPoint::key_wait);
}

}  // namespace zorban
