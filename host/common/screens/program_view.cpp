#include "host/common/screens/program_view.h"

namespace host {

bool in_edit_mode(const zorban::DataSegment& ds) {
  return ds.world.play.bEdit != 0;
}

bool draws_mouse_cursor(const zorban::DataSegment& ds) {
  return in_edit_mode(ds) && ds.editor.bObjMove != 0;
}

}  // namespace host
