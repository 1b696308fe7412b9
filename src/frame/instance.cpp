#include "src/frame/instance.h"

#include "src/frame/routines.h"

namespace zorban {

namespace current {
u8* data_segment_bytes = nullptr;
u8* far_bytes(u16 segment, u16 offset, u32 length) {
  return machine().far_ptr({offset, segment}, length);
}
}  // namespace current

namespace {
ProgramMemory* bound_memory = nullptr;
pc::Pc* bound_pc = nullptr;
}  // namespace

Binding::Binding(ProgramMemory& memory, pc::Pc& pc) {
  if (bound_memory) throw std::logic_error("a program instance is already bound");
  bound_memory = &memory;
  bound_pc = &pc;
  current::data_segment_bytes = reinterpret_cast<u8*>(&memory.ds);
  pc.map_segment(kDataSegment, {reinterpret_cast<u8*>(&memory.ds), sizeof(DataSegment)});
  pc.map_segment(kBackBufferSegment, memory.back_buffer);
  pc.set_program_code(kCodeSegment,
                      [](u16 offset, pc::Regs& r) { call<void(pc::Regs&)>(Routine(offset), r); });
}

Binding::~Binding() {
  bound_memory = nullptr;
  bound_pc = nullptr;
  current::data_segment_bytes = nullptr;
}

DataSegment& ds() {
  return bound_memory->ds;
}
BackBuffer& back_buffer() {
  return bound_memory->back_buffer;
}
pc::Pc& machine() {
  return *bound_pc;
}

}  // namespace zorban
