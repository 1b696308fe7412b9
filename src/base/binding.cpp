/*
 * Keeps the thread's current machine as plain pointers and swaps them like a stack: each binding
 * saves the set it replaces and its destructor puts that back.
 */
#include "src/base/binding.h"

#include "src/base/routines.h"

namespace zorban {

namespace current {
constinit thread_local u8* data_segment_bytes = nullptr;
constinit thread_local u32 data_segment_size = 0;
constinit thread_local BackBuffer* back_buffer = nullptr;
constinit thread_local pc::Pc* pc = nullptr;
// FarAddr takes the offset first, hence the swapped pair.
u8* far_bytes(u16 segment, u16 offset, u32 length) {
  return machine().far_ptr({offset, segment}, length);
}
}  // namespace current

SegmentBinding::SegmentBinding(std::span<u8> data_segment, BackBuffer& back_buffer, pc::Pc& pc)
    : previous_back_buffer_(current::back_buffer),
      previous_pc_(current::pc),
      previous_bytes_(current::data_segment_bytes),
      previous_size_(current::data_segment_size) {
  current::back_buffer = &back_buffer;
  current::pc = &pc;
  current::data_segment_bytes = data_segment.data();
  // Kept in 32 bits because a full 65536-byte segment would wrap to 0 in a word, and
  // data_segment_record would then refuse every record.
  current::data_segment_size = u32(data_segment.size());
  pc.map_segment(kDataSegment, data_segment);
  pc.map_segment(kBackBufferSegment, back_buffer);
  // The offset is a routine number, so 0800:0001 runs key_handler; call() faults on another
  // signature.
  pc.set_program_code(
      kCodeSegment, [](u16 offset, pc::Regs& r) { call(RoutineRef<InterruptHandler>(offset), r); });
}

// Nested bindings must end in reverse order, on the thread that made them.
SegmentBinding::~SegmentBinding() {
  current::back_buffer = previous_back_buffer_;
  current::pc = previous_pc_;
  current::data_segment_bytes = previous_bytes_;
  current::data_segment_size = previous_size_;
}

}  // namespace zorban
