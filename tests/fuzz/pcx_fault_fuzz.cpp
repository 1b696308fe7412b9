// The panel picture's whole path with a failing read: the first two bytes (low byte first)
// say which read of the file fails, the rest is the panel.pcx (tests/fuzz/pcx_check.h). A
// read past the file's last is never made, so such an input has no fault.

#include "tests/fuzz/pcx_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < 2) return 0;
  auto fault_read = std::uint16_t(data[0] | data[1] << 8);
  fuzz::check_panel(data + 2, size - 2, fault_read);
  return 0;
}
