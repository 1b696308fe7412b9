/*
 * Picks a base folder from the values passed in; a relative xdg_value is ignored like a missing
 * one.
 */
#include "host/common/files/user_folder.h"

namespace host {

std::string user_folder(const char* xdg_value, const char* home, std::string_view fallback) {
  if (xdg_value && xdg_value[0] == '/') return xdg_value;
  if (home && home[0] != '\0') return std::string(home) + "/" + std::string(fallback);
  return {};
}

}  // namespace host
