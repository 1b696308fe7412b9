#pragma once
// User input inside an error message: control characters escaped (\n, \t, \r, \xNN), and
// input longer than kQuotedBytes cut there with "..." after it.

#include <cstddef>
#include <string>
#include <string_view>

namespace host {

inline constexpr std::size_t kQuotedBytes = 80;

// The text as it may be printed.
std::string printable(std::string_view text);
// The printable text in single quotes; a quote inside is escaped too.
std::string quoted_input(std::string_view text);

}  // namespace host
