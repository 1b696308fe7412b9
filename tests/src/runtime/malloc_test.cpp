/*
 * Runs allocations and releases on a fresh arena and compares both the returned offsets and the
 * whole block chain with written-out expectations. Blocks are laid downwards from the top header:
 * a block ends where its header begins, and the next header lies 6 bytes below the block. Offsets
 * are therefore given as distances below the top header, which keeps the cases independent of
 * where the arena lies. A failed allocation returns 0 and must leave the chain as it was.
 */
#include "src/runtime/malloc.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "tests/program_test.h"

namespace zorban {
namespace {

// A fresh program instance with the arena prepared.
struct Program : ProgramInstance {
  Program() { init_mem(); }

  // The top header's offset: blocks are placed relative to it.
  u16 top() const { return near_in(&ds(), &ds().runtime.arena.malloc_space).off; }
};

// One step of a case: allocate `value` bytes (the result goes to the next slot), or free the
// block in slot `value`.
struct Op {
  enum { alloc, release } kind;
  u16 value;
};
Op alloc(u16 bytes) {
  return {Op::alloc, bytes};
}
Op release(u16 slot) {
  return {Op::release, slot};
}

struct Block {
  u16 size;
  bool free;
};

// Zero cannot stand for a failed allocation here, because a first block of 0 bytes really lies at
// distance 0 below the top header.
constexpr int kNull = -1;

// A distance adds up the sizes down to the block and 6 for each header between: blocks of 10, 20
// and 30 bytes lie at 10, 10 + 6 + 20 = 36 and 36 + 6 + 30 = 72. A request needs a free block at
// least 6 bytes larger than itself, to hold the header of the remainder, so the fresh 10,000 bytes
// serve 9994 but not 9995.
struct ChainCase {
  const char* name;
  std::vector<Op> ops;
  std::vector<int> below_top;  // each allocation's distance below the top header; kNull for 0
  // Until something is released the chain ends in a separate free block of 0 bytes. The first
  // release merges that block's header into the free space, so a wholly free arena then counts
  // 10,006 bytes.
  std::vector<Block> chain;    // the block chain afterwards, from the top down
};

// clang-format off
const ChainCase kChainCases[] = {
  {"first block lies below the top header",
   {alloc(108)},
   {108},
   {{108, false}, {9886, true}, {0, true}}},
  {"three released first-allocated first",
   {alloc(10), alloc(20), alloc(30), release(0), release(1), release(2)},
   {10, 36, 72},
   {{10006, true}}},
  {"three released last-allocated first",
   {alloc(10), alloc(20), alloc(30), release(2), release(1), release(0)},
   {10, 36, 72},
   {{10006, true}}},
  {"a hole of exactly the request is passed over",
   {alloc(108), alloc(108), alloc(108), release(1), alloc(108)},
   {108, 222, 336, 450},
   {{108, false}, {108, true}, {108, false}, {108, false}, {9550, true}}},
  {"a hole takes a request six bytes smaller and keeps a header of 0 bytes",
   {alloc(108), alloc(108), alloc(108), release(1), alloc(102)},
   {108, 222, 336, 216},
   {{108, false}, {102, false}, {0, true}, {108, false}, {9664, true}}},
  {"free blocks apart stay apart",
   {alloc(10), alloc(20), alloc(30), alloc(40), release(0), release(2)},
   {10, 36, 72, 118},
   {{10, true}, {20, false}, {30, true}, {40, false}, {9882, true}}},
  {"freeing the block between two free ones merges all three",
   {alloc(10), alloc(20), alloc(30), alloc(40), release(0), release(2), release(1)},
   {10, 36, 72, 118},
   {{72, true}, {40, false}, {9882, true}}},
  {"a request of 0 bytes costs a header and can be freed",
   {alloc(0), alloc(5), release(0)},
   {0, 11},
   {{0, true}, {5, false}, {9989, true}}},
  {"a request larger than any block changes nothing",
   {alloc(10), alloc(10001), alloc(65535), alloc(65530)},
   {10, kNull, kNull, kNull},
   {{10, false}, {9984, true}, {0, true}}},
  {"a block is never taken whole",
   {alloc(9995), alloc(9994)},
   {kNull, 9994},
   {{9994, false}, {0, true}, {0, true}}},
};
// clang-format on

TEST(Malloc, ChainAfterEachCase) {
  for (const ChainCase& c : kChainCases) {
    SCOPED_TRACE(c.name);
    Program p;
    std::vector<u16> slots;
    for (const Op& op : c.ops) {
      if (op.kind == Op::alloc) {
        // A failed allocation takes a slot as well, which keeps slot numbers in step with
        // below_top.
        slots.push_back(zorban::malloc(op.value));
      } else {
        zorban::free(slots.at(op.value));
      }
    }
    ASSERT_EQ(slots.size(), c.below_top.size());
    for (size_t i = 0; i < slots.size(); ++i) {
      int expected = c.below_top[i] == kNull ? 0 : p.top() - c.below_top[i];
      EXPECT_EQ(slots[i], expected) << "allocation " << i;
    }
    std::vector<ArenaBlock> blocks = arena_blocks();
    ASSERT_EQ(blocks.size(), c.chain.size());
    u16 header = p.top();
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(blocks[i].size, c.chain[i].size) << "block " << i;
      EXPECT_EQ(blocks[i].free, c.chain[i].free) << "block " << i;
      EXPECT_EQ(blocks[i].offset, header - blocks[i].size) << "block " << i;
      // The next header lies directly below this block, so any gap or overlap shows up as a wrong
      // offset in the next round.
      header = u16(blocks[i].offset - 6);
    }
  }
}

TEST(Malloc, BlocksComeZeroedWhereOthersWrote) {
  Program p;
  u16 first = zorban::malloc(200);
  std::fill_n(data_segment_record<u8>(first), 200, u8(0xAB));
  zorban::free(first);
  u16 second = zorban::malloc(150);
  // The second block lies wholly within the 200 bytes filled with 0xAB, so zeros there can only
  // come from clearing, not from memory that was never used.
  EXPECT_EQ(second, p.top() - 150);
  const u8* bytes = data_segment_record<u8>(second);
  EXPECT_TRUE(std::all_of(bytes, bytes + 150, [](u8 b) { return b == 0; }));
}

TEST(Malloc, FillingTheArenaEndsWithNullAndAnIntactChain) {
  Program p;
  std::vector<u16> objects;
  while (u16 object = zorban::malloc(108)) objects.push_back(object);
  // 87 objects of 114 bytes fit in 10,000, leaving a free block of 82 bytes.
  EXPECT_EQ(objects.size(), 87u);
  std::vector<ArenaBlock> before = arena_blocks();
  // The 82 bytes left cannot serve 108, and the failed request must not split or mark anything.
  EXPECT_EQ(zorban::malloc(108), 0);
  EXPECT_EQ(arena_blocks(), before);
  for (u16 object : objects) zorban::free(object);
  // The offset is that of the block's lowest byte, 10,006 below the top header.
  EXPECT_EQ(arena_blocks(), (std::vector<ArenaBlock>{{u16(p.top() - 10006), 10006, true}}));
}

}  // namespace
}  // namespace zorban
