#pragma once
// The known option a mistyped one most likely meant, for the message about an unknown option.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace host {

// The known name closest to `unknown` by edits (a letter added, dropped, changed or two
// swapped), when it is close enough to be a slip rather than another word; with ties, the
// first of them.
std::optional<std::string> nearest_option(std::string_view unknown,
                                          std::span<const std::string> known);

}  // namespace host
