// A real snapshot with its memory and devices changed, its CRCs made right again, resumed for a
// few dozen steps of input. The input's first byte picks the snapshot (play mode, or the menu
// in edit mode) and the script after it; every 4 bytes after that are one change: a 24-bit
// offset into the sections (the program's data segment, then every device's but the back
// buffer and display memory, wrapping round) and the byte written there. The run must end at
// its last step, by the program's own exit, by a program fault, or with the snapshot refused;
// anything else (a signal, a sanitizer's report, another exception, a hang past libFuzzer's
// -timeout) is a finding.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <memory>
#include <sstream>
#include <string>

#include "host/common/snapshots/machine_image.h"
#include "host/common/snapshots/snapshot.h"
#include "host/headless/headless_host.h"
#include "pc/device_state.h"
#include "pc/fault.h"

namespace {

constexpr std::uint32_t kSnapshotStep = 30;
constexpr std::uint32_t kRunSteps = 40;

host::Script script_of(const std::string& text) {
  std::istringstream in(text);
  return host::parse_script(in, "fuzz");
}

// The snapshots at step 30: play mode, and the menu with its focus moved.
host::Snapshot taken(const std::string& script) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  host::HeadlessHost host({.script = script_of(script),
                           .steps = kSnapshotStep,
                           .session = {.keep_snapshots = true}});
  host::run_headless_program(pc, host, *memory);
  return host.session().snapshot(pc, *memory);
}

const host::Snapshot& snapshot(int which) {
  static const host::Snapshot play = taken("5 press P\n20 release P\n");
  static const host::Snapshot menu =
      taken("2 press F12\n4 release F12\n10 press Tab\n12 release Tab\n");
  return which == 0 ? play : menu;
}

// Input after the snapshot's step: keys of both modes, the mouse over objects and controls.
const char* const kScripts[] = {
    "31 press P\n40 release P\n45 press F12\n47 release F12\n55 press Tab\n57 release Tab\n"
    "60 press Enter\n62 release Enter\n",
    "31 mouse 100 100 none\n33 mouse 100 100 left\n36 mouse 140 120 left\n38 mouse 140 120 none\n"
    "40 press Backspace\n42 mouse 60 60 left\n44 mouse 60 60 none\n46 release Backspace\n",
    "31 press Down\n33 release Down\n35 press Enter\n37 release Enter\n40 press A\n41 release A\n"
    "43 press 1\n44 release 1\n50 press F1\n52 release F1\n60 press F2\n62 release F2\n",
};

bool changeable(const pc::StateSection& section) {
  return section.tag != "BACK" && section.tag != "VGA ";
}

// The changeable sections' bytes laid end to end: their count, and the byte at an index.
std::size_t changeable_bytes(const host::Snapshot& s) {
  std::size_t count = 0;
  for (const pc::StateSection& section : s.frame_machine)
    if (changeable(section)) count += section.bytes.size();
  return count;
}

std::uint8_t& changeable_byte(host::Snapshot& s, std::size_t index) {
  for (pc::StateSection& section : s.frame_machine) {
    if (!changeable(section)) continue;
    if (index < section.bytes.size()) return section.bytes[index];
    index -= section.bytes.size();
  }
  std::abort();
}

host::Snapshot changed(const host::Snapshot& base, const std::uint8_t* data, std::size_t size) {
  host::Snapshot s = base;
  const std::size_t count = changeable_bytes(s);
  for (std::size_t i = 0; i + 4 <= size; i += 4) {
    std::uint32_t offset = data[i] | data[i + 1] << 8 | data[i + 2] << 16;
    changeable_byte(s, offset % count) = data[i + 3];
  }
  s.machine_crc = host::machine_crc(s.frame_machine);
  return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const host::Snapshot& base = snapshot(data[0] & 1);
  const char* script = kScripts[(data[0] >> 1) % std::size(kScripts)];
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  host::HeadlessHost host({.script = script_of(script),
                           .steps = kSnapshotStep + kRunSteps,
                           .session = {.resume = changed(base, data + 1, size - 1)}});
  try {
    host::run_headless_program(pc, host, *memory);
  } catch (const pc::ProgramFault&) {
  } catch (const host::SnapshotError&) {
  } catch (const std::exception& e) {
    std::fprintf(stderr, "snapshot_memory_fuzz: %s\n", e.what());
    std::abort();
  }
  return 0;
}
