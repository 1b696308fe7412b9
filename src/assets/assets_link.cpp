#include "src/frame/data_segment.h"

namespace zorban {

void link_assets(DataSegment&) {}

}  // namespace zorban
