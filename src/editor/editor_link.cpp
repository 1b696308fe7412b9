/*
 * The editor's link step, which leaves the data segment unchanged.
 */
#include "src/frame/data_segment.h"

namespace zorban {

void link_editor(DataSegment&) {}

}  // namespace zorban
