/*
 * Makes a key's bytes, with bit 7 marking a release: 1Dh becomes 9Dh.
 */
#include "host/common/input/key_code.h"

namespace host {

std::vector<std::uint8_t> key_bytes(KeyCode key, bool release) {
  std::uint8_t code = std::uint8_t(key.code | (release ? 0x80 : 0x00));
  if (key.extended) return {0xE0, code};
  return {code};
}

}  // namespace host
