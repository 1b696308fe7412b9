#pragma once
// The current instance: the data segment, back buffer and PC that the program runs on. The
// program's top binds a fresh set before it starts (src/frame/instance.h); the modules reach
// the PC through machine(), the back buffer through back_buffer() and their own part of the
// data segment through its accessor. The binding is the thread's own, so two machines may run
// on two threads at once (a clip replayed beside the session).

#include <array>
#include <span>

#include "pc/pc.h"
#include "src/base/refs.h"

namespace zorban {

// The back buffer: its own 64 KB segment, so every 16-bit offset lands inside it.
using BackBuffer = std::array<u8, 65536>;

// Binds a data segment, a back buffer and a PC for the lifetime of the object: maps both
// segments into the PC and installs the program's code segment. A binding made while another
// stands (a host trying a snapshot on a spare machine at a poll point) replaces it until it
// ends, and the one before is current again.
class SegmentBinding {
 public:
  SegmentBinding(std::span<u8> data_segment, BackBuffer& back_buffer, pc::Pc& pc);
  ~SegmentBinding();
  SegmentBinding(const SegmentBinding&) = delete;
  SegmentBinding& operator=(const SegmentBinding&) = delete;

 private:
  BackBuffer* previous_back_buffer_;
  pc::Pc* previous_pc_;
  u8* previous_bytes_;
  u32 previous_size_;
};

namespace current {
// The bound back buffer and PC; read inline, as every sprite drawn reads them.
extern constinit thread_local BackBuffer* back_buffer;
extern constinit thread_local pc::Pc* pc;
}  // namespace current

inline BackBuffer& back_buffer() {
  return *current::back_buffer;
}
inline pc::Pc& machine() {
  return *current::pc;
}

// The offset of a record in the bound data segment.
template <class T>
Near<T> near_of(const T* record) {
  return near_in(current::data_segment_bytes, record);
}

// The far address of a record in the bound data segment.
template <class T>
pc::FarAddr far_of(const T* record) {
  return {near_of(record).off, kDataSegment};
}

}  // namespace zorban
