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

std::string page_host_keys() {
  std::string keys;
  for (const HostKey& key : host_keys()) {
    if (!keys.empty()) keys += ' ';
    if (key.modifier == Modifier::ctrl) keys += "Ctrl+";
    if (key.modifier == Modifier::alt) keys += "Alt+";
    if (key.modifier == Modifier::ctrl_shift) keys += "Ctrl+Shift+";
    keys += key.dom_code;
  }
  return keys;
}

}  // namespace host::web
