// The headless script parser: any input is either a script or a ScriptError whose message
// names the file and line; nothing else may come out of it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "host/common/runs/script.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
  try {
    host::parse_script(in, "fuzz.txt");
  } catch (const host::ScriptError& e) {
    if (std::string(e.what()).rfind("fuzz.txt:", 0) != 0) {
      std::fprintf(stderr, "script_fuzz: an error that does not name the file: %s\n", e.what());
      std::abort();
    }
  }
  return 0;
}
