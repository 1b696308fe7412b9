// The panel picture's whole path: every input is a panel.pcx (tests/fuzz/pcx_check.h).

#include "tests/fuzz/pcx_check.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::check_panel(data, size, std::nullopt);
  return 0;
}
