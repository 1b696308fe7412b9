#pragma once
// The runtime subsystem's part of the data segment: the allocator's arena, the file services'
// variables and the string routines' scratch buffer.

#include "src/base/refs.h"
#include "src/base/routines.h"

namespace zorban {

// A block header; it sits directly above the block's data.
struct [[gnu::packed]] MEM_BLOCK {
  u16 nFlags = 0;  // 1 free, 0 in use
  u16 nSize = 0;   // data bytes below the header
  u16 nASize = 0;  // distance up to the header of the block above, set when a split made it
};
static_assert(sizeof(MEM_BLOCK) == 6);

inline constexpr u16 kArenaBlockSpace = 10000;

// Laid out from low to high addresses: the chain runs from malloc_space downward.
struct [[gnu::packed]] MallocData {
  MEM_BLOCK malloc_end{.nFlags = 1};
  u8 block_space[kArenaBlockSpace] = {};
  // An empty free block until init_mem.
  MEM_BLOCK malloc_space{.nFlags = 1};
};
static_assert(sizeof(MallocData) == 10012);

struct [[gnu::packed]] FilesData {
  pc::FarAddr name_address{};
  u32 file_length = 0;  // low word first; the high word counts 65,536-byte blocks
  u8 dta_buffer[44] = {};
  RoutineRef<ErrorRoutine> error_routine = routine::none;
};
static_assert(offsetof(FilesData, dta_buffer) == 8);

struct [[gnu::packed]] SprintfData {
  char buffer[100] = {};
};

struct [[gnu::packed]] RuntimeData {
  MallocData arena;
  FilesData files;
  SprintfData strings;
};

// The bound instance's runtime part.
RuntimeData& runtime_data();

}  // namespace zorban
