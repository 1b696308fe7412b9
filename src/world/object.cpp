/*
 * Supplies the base operations on object records: allocation, method-table setup, ordered list
 * insertion and the default display. A record has to be constructed and given its table by an init
 * before it is added, because init clears the links that object_add sets.
 */
#include "src/world/object.h"

#include "src/base/binding.h"
#include "src/runtime/malloc.h"
#include "src/world/newspr.h"
#include "src/world/world_data.h"

namespace zorban {

Near<Table_OBJECT> table_ref(const Table_OBJECT& table) {
  return near_of(&table);
}

Far<OBJECT> object_construct(Far<OBJECT>) {
  return Far<OBJECT>::in_data_segment({zorban::malloc(sizeof(OBJECT))});
}

// Only the memory is released; neighbours in a list keep their links to it.
void object_destroy(Far<OBJECT> self) {
  zorban::free(self.off);
}

void init_object_record(Far<OBJECT> self, const Table_OBJECT& table) {
  self->Mptr_OBJECT = table_ref(table);
  self->lpNext = {};
  self->lpPrev = {};
}

void object_init(Far<OBJECT> self) {
  init_object_record(self, world_data().TableAddr_OBJECT);
}

void object_add(Far<OBJECT> self, Far<OBJECT> prev, u16 z) {
  // The search starts at prev and inserts after the node it stops on, so prev is never displaced.
  // With priorities 5, 3, 1 and z 3, self goes between 3 and 1.
  Far<OBJECT> node = prev;
  ListWalk walk;
  while (node->nPriority > z && node->lpNext.off != 0) node = walk.next(node->lpNext);
  self->lpPrev = node;
  // self takes over the old successor before node's link is overwritten; otherwise the rest of the
  // list would be lost.
  self->lpNext = node->lpNext;
  node->lpNext = self;
  if (self->lpNext.off != 0) follow(self->lpNext)->lpPrev = self;
}

void object_null(Far<OBJECT>) {}

void object_null_define(Far<OBJECT>, u16, u16, u16, u16) {}

void object_display(Far<OBJECT> self, u16 x, u16 y) {
  OBJECT& o = *self;
  ShowFrame(s16(u16(o.nX - x - o.nXoff)), s16(u16(o.nY - y - o.nYoff)), o.pType, o.pAnim, o.nFrame,
            o.nReflect);
  o.bDisp = 1;
}

}  // namespace zorban
