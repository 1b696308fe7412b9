/*
 * Linking the dialog part leaves the data segment as it is.
 */
#include "src/frame/data_segment.h"

namespace zorban {

void link_dialog(DataSegment&) {}

}  // namespace zorban
