#include "src/base/binding.h"

#include "src/base/routines.h"

namespace zorban {

namespace current {
u8* data_segment_bytes = nullptr;
u8* far_bytes(u16 segment, u16 offset, u32 length) {
  return machine().far_ptr({offset, segment}, length);
}
}  // namespace current

namespace {
BackBuffer* bound_back_buffer = nullptr;
pc::Pc* bound_pc = nullptr;
}  // namespace

SegmentBinding::SegmentBinding(std::span<u8> data_segment, BackBuffer& back_buffer, pc::Pc& pc) {
  if (bound_pc) throw std::logic_error("a program instance is already bound");
  bound_back_buffer = &back_buffer;
  bound_pc = &pc;
  current::data_segment_bytes = data_segment.data();
  pc.map_segment(kDataSegment, data_segment);
  pc.map_segment(kBackBufferSegment, back_buffer);
  pc.set_program_code(
      kCodeSegment, [](u16 offset, pc::Regs& r) { call(RoutineRef<InterruptHandler>(offset), r); });
}

SegmentBinding::~SegmentBinding() {
  bound_back_buffer = nullptr;
  bound_pc = nullptr;
  current::data_segment_bytes = nullptr;
}

BackBuffer& back_buffer() {
  return *bound_back_buffer;
}
pc::Pc& machine() {
  return *bound_pc;
}

}  // namespace zorban
