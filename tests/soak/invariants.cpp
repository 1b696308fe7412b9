/*
 * Checks the bound program's data segment by accounting for its heap. A walk of the arena collects
 * the blocks in use, then the layers' objects, the dialog and its controls each claim theirs; a
 * block that is missing, of the wrong size, claimed twice or left over breaks an invariant. The
 * walk must therefore come first and the search for leftovers after the last claim. Checks throw
 * at the first violation, and the entry point turns that into its text.
 */
#include "tests/soak/invariants.h"

#include <cstring>
#include <initializer_list>
#include <map>
#include <utility>

#include "src/dialog/dialog.h"
#include "src/frame/instance.h"
#include "src/world/mapo.h"

namespace zorban {
namespace {

// More objects than the arena can hold means the walk is going round a loop.
constexpr int kMaxObjects = kArenaBlockSpace / (sizeof(OBJECT) + sizeof(MEM_BLOCK)) + 1;

struct Broken {
  std::string what;
};

std::string hex(unsigned value) {
  char s[16];
  std::snprintf(s, sizeof s, "%04Xh", value);
  return s;
}

// Copies a record out of the data segment, so the offset needs no alignment and the result does
// not follow later changes. T must be trivially copyable.
template <class T>
T read_at(u16 offset) {
  T value;
  std::memcpy(&value, reinterpret_cast<const u8*>(&ds()) + offset, sizeof value);
  return value;
}

// The reverse of read_at: the record must lie inside the data segment itself, not be a copy made
// by read_at.
template <class T>
u16 offset_of(const T& record) {
  return near_in(&ds(), &record).off;
}

// The blocks in use, by the offset of their data, each with its size and its owner once one
// has claimed it.
class Blocks {
 public:
  void add(u16 offset, u16 size) { blocks_[offset] = {size, {}}; }

  // A block of exactly size bytes, or of size bytes at least.
  void claim(u16 offset, u16 size, const std::string& owner, bool at_least = false) {
    // An empty owner marks a block as unclaimed, so callers must pass a name that is not empty.
    auto it = blocks_.find(offset);
    if (it == blocks_.end()) throw Broken{owner + " at " + hex(offset) + " is no block in use"};
    if (at_least ? it->second.size < size : it->second.size != size) {
      throw Broken{owner + " at " + hex(offset) + " is a block of " +
                   std::to_string(it->second.size) + " bytes, not " + std::to_string(size)};
    }
    if (!it->second.owner.empty()) {
      throw Broken{owner + " at " + hex(offset) + " is also " + it->second.owner};
    }
    it->second.owner = owner;
  }

  bool in_use(u16 offset) const { return blocks_.contains(offset); }

  void expect_all_claimed() const {
    for (const auto& [offset, block] : blocks_) {
      if (block.owner.empty()) {
        throw Broken{"the block of " + std::to_string(block.size) + " bytes at " + hex(offset) +
                     " belongs to nothing"};
      }
    }
  }

 private:
  struct Block {
    u16 size;
    std::string owner;
  };
  std::map<u16, Block> blocks_;
};

// Follows the chain downwards from the header at malloc_space to malloc_end. A header lies just
// above its data: with the header at h, the data starts at h - nSize and the next header one
// header size below that. Flags 0 mean in use and 1 means free; other values are refused.
Blocks walk_arena() {
  const MallocData& a = ds().runtime.arena;
  const int bottom = offset_of(a.malloc_end);
  Blocks blocks;
  for (int h = offset_of(a.malloc_space);;) {
    auto b = read_at<MEM_BLOCK>(u16(h));
    if (b.nFlags > 1) throw Broken{"the header at " + hex(h) + " has flags " + hex(b.nFlags)};
    // Kept as int, so that a size too large gives a value below the bottom instead of wrapping
    // round in 16 bits.
    int data = h - b.nSize;
    if (data < bottom) throw Broken{"the block at " + hex(h) + " reaches below the arena"};
    if (b.nFlags == 0) {
      blocks.add(u16(data), b.nSize);
      // The header below must hold the way back up: this block's data size plus one header. The
      // lowest block has no header below it and skips the test.
      if (data - int(sizeof(MEM_BLOCK)) >= bottom &&
          read_at<MEM_BLOCK>(u16(data - sizeof(MEM_BLOCK))).nASize != b.nSize + sizeof(MEM_BLOCK)) {
        throw Broken{"the header below the block at " + hex(data) + " does not lead back to it"};
      }
    }
    int next = data - int(sizeof(MEM_BLOCK));
    if (next < bottom) {
      // The last block has to end exactly at the bottom; a gap too small for another header is an
      // error.
      if (data != bottom) throw Broken{"the chain ends at " + hex(data) + ", above the bottom"};
      return blocks;
    }
    h = next;
  }
}

// The objects of the layer's list, in order, each claimed in blocks.
std::vector<u16> walk_layer(const MAP& layer, const std::string& name, Blocks& blocks) {
  std::vector<u16> objects;
  // The list's head is a record inside the layer, so the first object must link back to the head's
  // offset.
  u16 prev = offset_of(layer.obFirst);
  for (u16 node = layer.obFirst.lpNext.off; node; node = read_at<OBJECT>(node).lpNext.off) {
    if (int(objects.size()) == kMaxObjects) throw Broken{"the list of " + name + " never ends"};
    // Claimed before its back link is checked, so an object that is freed or already in another
    // list is reported as such.
    blocks.claim(node, sizeof(OBJECT), "an object of " + name);
    u16 back = read_at<OBJECT>(node).lpPrev.off;
    if (back != prev) {
      throw Broken{"the object at " + hex(node) + " of " + name + " links back to " + hex(back) +
                   ", not " + hex(prev)};
    }
    objects.push_back(node);
    prev = node;
  }
  return objects;
}

// Without a selection the object offset must be 0; with one, the map must be map3 and the object
// must be in the list just walked.
void check_selection(const std::vector<u16>& map3_objects) {
  const EditorData& e = ds().editor;
  if (!e.bObjSel) {
    if (e.lpSelObj.off) throw Broken{"no selection, but lpSelObj is " + hex(e.lpSelObj.off)};
    return;
  }
  if (e.lpSelMap.off != offset_of(ds().world.map3)) throw Broken{"a selection without map3"};
  for (u16 o : map3_objects) {
    if (o == e.lpSelObj.off) return;
  }
  throw Broken{"the selected object " + hex(e.lpSelObj.off) + " is not in map3's list"};
}

// The record size of a control class, by its method table; 0 for no class.
u16 control_bytes(u16 table) {
  // A record carries no size, but the offset of its method table tells its class and so the size.
  const ControlsData& c = ds().ui.controls;
  const std::pair<const Table_CONTROL*, u16> classes[] = {
      {&c.TableAddr_CONTROL, sizeof(CONTROL)},      {&c.TableAddr_TEXT, sizeof(TEXT)},
      {&c.TableAddr_TEXTEDIT, sizeof(TEXTEDIT)},    {&c.TableAddr_NUM, sizeof(NUM)},
      {&c.TableAddr_NUMEDIT, sizeof(NUMEDIT)},      {&c.TableAddr_BUTTON, sizeof(BUTTON)},
      {&c.TableAddr_LISTBOX.base, sizeof(LISTBOX)},
  };
  for (auto [t, bytes] : classes) {
    if (offset_of(*t) == table) return bytes;
  }
  return 0;
}

void check_control(u16 c, u16 index, Blocks& blocks) {
  std::string name = "control " + std::to_string(index);
  // The size to claim depends on the class stored in the record, so the record must be known to be
  // a live block before it is read.
  if (!blocks.in_use(c)) throw Broken{name + " at " + hex(c) + " is no block in use"};
  auto control = read_at<CONTROL>(c);
  u16 bytes = control_bytes(control.Mptr_CONTROL.off);
  if (!bytes) throw Broken{name + " has no control class"};
  blocks.claim(c, bytes, name);
  // Only a list box owns a second block, its item table.
  if (bytes != sizeof(LISTBOX)) return;
  auto list = read_at<LISTBOX>(c);
  blocks.claim(list.pData.off, u16(list.nItems * sizeof(LISTBOXITEM)), "the item table of " + name);
  if (list.nMax > list.nItems) throw Broken{name + " lists more items than it holds"};
}

// Edit mode without a dialog: the one asked for found no room, and the menu must still fit.
void check_menu_fits() {
  // The trial construction works on the program's own data segment. The whole segment is copied
  // first and put back before the result is judged, so the program goes on as if nothing had been
  // built.
  const DataSegment before = ds();
  Near<DIALOG> menu = dialog_construct(near_of(&ds().dialog.menu.header));
  ds() = before;
  if (!menu) throw Broken{"edit mode without a dialog and without room for the menu"};
}

void check_dialog(Blocks& blocks) {
  // Outside edit mode nothing is claimed here, so a dialog still allocated then shows up as a
  // block that belongs to nothing.
  if (!ds().world.play.bEdit) return;
  u16 d = ds().editor.pDialog.off;
  if (!d) return check_menu_fits();
  blocks.claim(d, sizeof(DIALOG), "the dialog");
  auto dialog = read_at<DIALOG>(d);
  if (dialog.Mptr_DIALOG.off != offset_of(ds().dialog.TableAddr_DIALOG)) {
    throw Broken{"the dialog has no dialog method table"};
  }
  // A dialog without controls fails here too, even with its focus at 0.
  if (dialog.nCur >= dialog.nCtrls) throw Broken{"the dialog's focus is past its controls"};
  u16 table = dialog.pCtrls.off;
  // The table is made for every record of the template, list items included.
  blocks.claim(table, u16(dialog.nCtrls * sizeof(Near<CONTROL>)), "the dialog's control table",
               true);
  for (u16 i = 0; i < dialog.nCtrls; ++i) {
    check_control(read_at<Near<CONTROL>>(u16(table + i * sizeof(Near<CONTROL>))).off, i, blocks);
  }
}

void check_cursor() {
  const EditorData& e = ds().editor;
  // Both ends are included: 320 and 200, one past the last pixel of a 320 by 200 screen, are still
  // accepted.
  if (e.nEditX < 0 || e.nEditX > 320 || e.nEditY < 0 || e.nEditY > 200) {
    throw Broken{"the cursor is at (" + std::to_string(e.nEditX) + ", " + std::to_string(e.nEditY) +
                 ")"};
  }
}

}  // namespace
}  // namespace zorban

namespace soak {

// Layers claim before the dialog, so if two owners share a block, the message names the later one
// first. Only Broken is caught; other exceptions pass to the caller.
std::optional<std::string> broken_invariant() {
  using namespace zorban;
  try {
    Blocks blocks = walk_arena();
    WorldData& w = ds().world;
    walk_layer(w.map1, "map1", blocks);
    walk_layer(w.map2, "map2", blocks);
    check_selection(walk_layer(w.map3, "map3", blocks));
    walk_layer(w.map4, "map4", blocks);
    check_dialog(blocks);
    blocks.expect_all_claimed();
    check_cursor();
  } catch (const Broken& b) {
    return b.what;
  }
  return std::nullopt;
}

}  // namespace soak
