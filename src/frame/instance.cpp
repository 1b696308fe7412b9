/*
 * Keeps one pointer per thread to the memory in use. Each Binding remembers the pointer it
 * replaced and restores it, so nested bindings must end in reverse order.
 */
#include "src/frame/instance.h"

namespace zorban {

namespace {
constinit thread_local ProgramMemory* bound_memory = nullptr;

std::span<u8> bytes_of(DataSegment& ds) {
  return {reinterpret_cast<u8*>(&ds), sizeof(DataSegment)};
}
}  // namespace

Binding::Binding(ProgramMemory& memory, pc::Pc& pc)
    : segments_(bytes_of(memory.ds), memory.back_buffer, pc), previous_(bound_memory) {
  bound_memory = &memory;
}

Binding::~Binding() {
  bound_memory = previous_;
}

// Needs a standing Binding on this thread.
DataSegment& ds() {
  return bound_memory->ds;
}

}  // namespace zorban
