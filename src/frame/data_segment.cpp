#include "src/frame/data_segment.h"

namespace zorban {

DataSegment::DataSegment() {
  link_assets(*this);
  link_world(*this);
  link_ui(*this);
  link_dialog(*this);
  link_editor(*this);
}

}  // namespace zorban
