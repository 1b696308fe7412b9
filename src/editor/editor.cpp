#include "src/editor/editor.h"

#include "src/frame/dos_services.h"
#include "src/frame/instance.h"
#include "src/world/play.h"

namespace zorban {

void Editor([[maybe_unused]] Far<MAP> lpMap) {
  if (ds().world.play.bEdit == 0) {
    PlayFrame();
  }
  // The edit-mode frame is drawn here when bEdit is set.
  dos_flush();
}

}  // namespace zorban
