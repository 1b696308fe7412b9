/*
 * Turns the loaded flag that start-up leaves in the data segment into a warning, without looking
 * at the file itself.
 */
#include "host/common/panel_warning.h"

namespace host {

std::optional<std::string> panel_warning(const zorban::DataSegment& ds,
                                         const std::string& dos_directory) {
  if (ds.display.pcx.bPCXLoaded) return std::nullopt;
  return "zorban: warning: the panel picture " + std::string(ds.frame.szPcx) +
         " could not be loaded from " + dos_directory + "; the panel stays blank";
}

}  // namespace host
