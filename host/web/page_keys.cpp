#include "host/web/page_keys.h"

namespace host::web {

std::string page_key_codes() {
  std::string codes;
  for (const PhysicalKey& key : physical_keys()) {
    if (key.dom_code.empty()) continue;
    if (!codes.empty()) codes += ' ';
    codes += key.dom_code;
  }
  return codes;
}

}  // namespace host::web
