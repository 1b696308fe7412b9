#pragma once
// The allocator: one 10,000-byte arena in the data segment, managed from its top downward.
// Headers sit at the high end of their blocks; blocks are handed out first fit from the top,
// zero-filled, and every release merges neighbouring free blocks.

#include <vector>

#include "src/base/word.h"

namespace zorban {

// Makes the whole block space one free block below the top header.
void init_mem();
// The near address of nSize zero bytes, or 0 when no free block can hold them (nothing is
// changed then). A free block is taken only if it also holds the new header below the data.
u16 malloc(u16 nSize);
// Releases a block that malloc returned, then merges free neighbours.
void free(u16 npMem);
// Merges every run of adjacent free blocks into its topmost block.
void compact();

// One block of the chain, from the top down: the near address of its data, its size in
// bytes (the header not counted) and whether it is free.
struct ArenaBlock {
  u16 offset;
  u16 size;
  bool free;
  friend bool operator==(const ArenaBlock&, const ArenaBlock&) = default;
};
std::vector<ArenaBlock> arena_blocks();

}  // namespace zorban
