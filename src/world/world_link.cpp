/*
 * Provides a link_world that leaves the data segment untouched.
 */
#include "src/frame/data_segment.h"

namespace zorban {

void link_world(DataSegment&) {}

}  // namespace zorban
