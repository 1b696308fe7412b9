#pragma once
// Snapshots of headless runs, and files of their bytes, for the snapshot tests.

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "host/headless/headless_host.h"

namespace host {

// The snapshot of a headless run of the script at its last step.
inline Snapshot snapshot_after(const std::string& script, std::uint32_t steps) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::istringstream in(script);
  HeadlessHost host(
      {.script = parse_script(in, "test"), .steps = steps, .session = {.keep_snapshots = true}});
  run_headless_program(pc, host, *memory);
  return host.session().snapshot(pc, *memory);
}

inline void write_bytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

}  // namespace host
