/*
 * One escaping pass serves four wrappers, which choose whether to add quotes and whether to cut.
 * The cut is made before escaping, so the limit counts input bytes and the result may be longer.
 */
#include "host/common/files/quote.h"

#include <cstdio>

namespace host {

namespace {

// Bytes of the form 10xxxxxx, which never start a character.
bool is_continuation(char c) {
  return (static_cast<unsigned char>(c) & 0xC0) == 0x80;
}

std::string escaped(std::string_view text, bool in_quotes, bool cut) {
  std::size_t end = text.size();
  if (cut && end > kQuotedBytes) {
    // A two-byte character at bytes 79 and 80 would be split here, so the end moves back to 79.
    end = kQuotedBytes;
    while (end > 0 && is_continuation(text[end])) --end;  // never half a UTF-8 character
  }
  std::string out;
  for (char c : text.substr(0, end)) {
    // Where char is signed, bytes from 80h up would be negative and pass for control characters.
    auto byte = static_cast<unsigned char>(c);
    if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else if (c == '\r') {
      out += "\\r";
    } else if (c == '\\' || (in_quotes && c == '\'')) {
      // Escaping the backslash itself keeps a typed \n distinct from a real newline.
      out += '\\';
      out += c;
    } else if (byte < 0x20 || byte == 0x7F) {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  if (end < text.size()) out += "...";
  return out;
}

}  // namespace

std::string printable(std::string_view text) {
  return escaped(text, false, true);
}

std::string quoted_input(std::string_view text) {
  return "'" + escaped(text, true, true) + "'";
}

std::string printable_path(std::string_view path) {
  return escaped(path, false, false);
}

std::string quoted_path(std::string_view path) {
  return "'" + escaped(path, true, false) + "'";
}

}  // namespace host
