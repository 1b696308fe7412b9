/*
 * Picks a platform constructor by type code and fills in an object's starting values.
 */
#include "src/world/createob.h"

#include "src/world/leaf2pla.h"
#include "src/world/leafplat.h"

namespace zorban {

Far<OBJECT> CreateObject(u16 type, u16 x, u16 y) {
  switch (type) {
    case kTypeLeafplat:
      return leafplat_construct({}, x, y);
    case kTypeLeafplat2:
      return leafplat2_construct({}, x, y);
    default:
      return {};
  }
}

void StandardVals(Far<OBJECT> self, u16 x, u16 y) {
  OBJECT& o = *self;
  o.nX = x;
  o.nY = y;
  o.rLimit = {x, y, u16(x + 32), u16(y + 32)};
  // Coordinates wrap for small x: 20 - 50 is stored as 65506, or -30 when read as signed.
  o.rInit = {u16(x - 50), y, u16(x - 30), u16(y + 20)};
  o.nSpeed = 1;
  o.bOk = 1;
  o.lmMode = 0;
  o.nFrame = 0;
}

}  // namespace zorban
