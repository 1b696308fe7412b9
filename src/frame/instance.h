#pragma once
// The current instance: the data segment, back buffer and PC that the program runs on. The
// host (or a test) binds a fresh pair before starting the program; the program reaches them
// through ds(), back_buffer() and machine().

#include <array>
#include <memory>

#include "pc/pc.h"
#include "src/frame/data_segment.h"

namespace zorban {

// The back buffer: its own 64 KB segment, so every 16-bit offset lands inside it.
using BackBuffer = std::array<u8, 65536>;

struct ProgramMemory {
  DataSegment ds;
  BackBuffer back_buffer{};
};

// Binds memory and PC for the lifetime of the object: maps the data segment and back buffer
// into the PC and installs the program's code segment. Bindings do not nest.
class Binding {
 public:
  Binding(ProgramMemory& memory, pc::Pc& pc);
  ~Binding();
  Binding(const Binding&) = delete;
  Binding& operator=(const Binding&) = delete;
};

DataSegment& ds();
BackBuffer& back_buffer();
pc::Pc& machine();

// The far address of a record in the data segment, or of a routine in the code segment.
template <class T>
pc::FarAddr far_of(const T* record) {
  return {near_in(&ds(), record).off, kDataSegment};
}

}  // namespace zorban
