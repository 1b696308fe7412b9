#include "src/editor/retype.h"

#include <cstring>

#include "src/base/binding.h"
#include "src/editor/arena_room.h"
#include "src/editor/editor_data.h"
#include "src/runtime/malloc.h"
#include "src/world/createob.h"

namespace zorban {

namespace {

// nX up to and including nXoff: all but nYoff, nReflect and the method table, which the new
// object keeps as its class gives them.
constexpr std::size_t kKeptBytes = offsetof(OBJECT, nYoff);
static_assert(offsetof(OBJECT, nXoff) + sizeof(u16) == kKeptBytes);

}  // namespace

void ChangeType(Far<OBJECT> lpObj, u16 type) {
  if (!room_after_retyping(lpObj)) return;
  OBJECT& objstore = editor_data().objstore;
  std::memcpy(static_cast<void*>(&objstore), &*lpObj, kKeptBytes);
  zorban::free(lpObj.off);
  Far<OBJECT> created = CreateObject(type, 0, 0);
  // The room check has made sure of the new object's block.
  if (created.null()) throw pc::ProgramFault("retyping found no room for the new object");
  std::memcpy(static_cast<void*>(created.get()), &objstore, kKeptBytes);
  OBJECT& o = *created;
  follow(o.lpPrev)->lpNext = created;
  if (!follow(o.lpNext).null()) follow(o.lpNext)->lpPrev = created;
  o.nX = o.rLimit.nLeft;
  o.nY = o.rLimit.nTop;
  o.lmMode = 0;
  if (editor_data().lpSelObj.off == lpObj.off) editor_data().lpSelObj = created;
}

}  // namespace zorban
