#include "src/frame/data_segment.h"

namespace zorban {

void link_ui(DataSegment&) {}

}  // namespace zorban
