#pragma once
// User input inside an error message: control characters escaped (\n, \t, \r, \xNN), and
// input longer than kQuotedBytes cut there with "..." after it. A file's name is escaped the
// same way but never cut: a name cut short names no file.

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::size_t kQuotedBytes = 80;

// The text as it may be printed.
std::string printable(std::string_view text);
// The printable text in single quotes; a quote inside is escaped too.
std::string quoted_input(std::string_view text);
// A file's name, escaped but whole: bare, and in single quotes.
std::string printable_path(std::string_view path);
std::string quoted_path(std::string_view path);

}  // namespace host
