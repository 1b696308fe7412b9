/*
 * Checks and writes the dumps asked for, where an empty path means that the dump is not wanted.
 */
#include "host/dumps/end_dumps.h"

#include "host/dumps/dumps.h"
#include "host/dumps/state_dump.h"

namespace host {

void check_end_dumps(const EndDumps& d) {
  for (const std::string* path : {&d.png, &d.raw, &d.text, &d.state}) {
    if (!path->empty()) check_output_path(*path);
  }
}

void write_end_dumps(const EndDumps& d, pc::Pc& pc, zorban::ProgramMemory& memory,
                     std::uint32_t step) {
  // The dumps are written in this order and the first failure throws, so those before it stay and
  // those after it are not written.
  if (!d.png.empty()) write_file(d.png, screen_png(pc));
  if (!d.raw.empty()) write_file(d.raw, screen_raw(pc));
  if (!d.text.empty()) write_file(d.text, text_utf8(pc));
  if (!d.state.empty()) {
    zorban::Binding binding(memory, pc);
    write_file(d.state, state_json({step, pc, memory.ds}).dump(2) + "\n");
  }
}

}  // namespace host
