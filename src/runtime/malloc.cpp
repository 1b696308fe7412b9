/*
 * Manages the arena as a chain of headers walked from the top down, where each header's size leads
 * to the next. malloc splits a free block, free marks it free again and compact joins neighbours.
 * init_mem must run before the first malloc.
 */
#include "src/runtime/malloc.h"

#include <algorithm>

#include "src/base/binding.h"
#include "src/runtime/runtime_data.h"

namespace zorban {

namespace {

constexpr u16 kHeaderBytes = sizeof(MEM_BLOCK);

u16 top_header() {
  return near_of(&runtime_data().arena.malloc_space).off;
}
u16 bottom_header() {
  return near_of(&runtime_data().arena.malloc_end).off;
}

MEM_BLOCK& header_at(u16 h) {
  return *data_segment_record<MEM_BLOCK>(h);
}

// The header of the next lower block, or 0 when the chain ends at h.
u16 next_header(u16 h) {
  // Signed and wide, so a step below offset 0 turns negative instead of wrapping to a high
  // address.
  i32 next = i32(h) - header_at(h).nSize - kHeaderBytes;
  return next < bottom_header() ? 0 : u16(next);
}

}  // namespace

void init_mem() {
  MEM_BLOCK& top = header_at(top_header());
  top.nFlags = 1;
  top.nSize = kArenaBlockSpace;
}

u16 malloc(u16 nSize) {
  // Kept wide: a request near 65,535 would otherwise wrap to a tiny need and take a block.
  u32 need = u32(nSize) + kHeaderBytes;
  for (u16 h = top_header(); h; h = next_header(h)) {
    MEM_BLOCK& block = header_at(h);
    if (block.nFlags == 0 || block.nSize < need) continue;
    u16 remainder_size = u16(block.nSize - need);
    block.nFlags = 0;
    block.nSize = nSize;
    // In a fresh arena, malloc(100) needs 106 bytes: data starts at h - 100, and the new header at
    // h - 106 has 9,894 bytes free.
    header_at(u16(h - need)) = {.nFlags = 1, .nSize = remainder_size, .nASize = u16(need)};
    u16 data = u16(h - nSize);
    std::fill_n(data_segment_record<u8>(data), nSize, u8(0));
    return data;
  }
  return 0;
}

void free(u16 npMem) {
  u16 below = u16(npMem - kHeaderBytes);
  // malloc wrote the header just below this data, and its nASize leads up to the block's own
  // header. That header survives while the block is in use, since compact merges only into a free
  // block.
  header_at(u16(below + header_at(below).nASize)).nFlags = 1;
  compact();
}

void compact() {
  u16 h = top_header();
  while (h) {
    u16 next = next_header(h);
    if (next && header_at(h).nFlags == 1 && header_at(next).nFlags == 1) {
      // The absorbed header becomes data space too, hence the extra 6 bytes.
      header_at(h).nSize = u16(header_at(h).nSize + header_at(next).nSize + kHeaderBytes);
      h = top_header();
    } else {
      h = next;
    }
  }
}

std::vector<ArenaBlock> arena_blocks() {
  std::vector<ArenaBlock> blocks;
  for (u16 h = top_header(); h; h = next_header(h)) {
    const MEM_BLOCK& block = header_at(h);
    blocks.push_back({u16(h - block.nSize), block.nSize, block.nFlags == 1});
  }
  return blocks;
}

}  // namespace zorban
