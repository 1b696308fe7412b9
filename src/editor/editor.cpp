#include "src/editor/editor.h"

namespace zorban {

void Editor([[maybe_unused]] Far<MAP> lpMap) {
  // The play-mode frame and the edit-mode frame are drawn here.
}

}  // namespace zorban
