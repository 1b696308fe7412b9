#include "host/headless/nearest_option.h"

#include <algorithm>
#include <vector>

namespace host {

namespace {

// Optimal string alignment distance: insertions, deletions, changes and swaps of neighbours.
std::size_t edits(std::string_view a, std::string_view b) {
  std::vector<std::vector<std::size_t>> d(a.size() + 1, std::vector<std::size_t>(b.size() + 1));
  for (std::size_t i = 0; i <= a.size(); ++i) d[i][0] = i;
  for (std::size_t j = 0; j <= b.size(); ++j) d[0][j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      std::size_t change = a[i - 1] == b[j - 1] ? 0 : 1;
      d[i][j] = std::min({d[i - 1][j] + 1, d[i][j - 1] + 1, d[i - 1][j - 1] + change});
      if (i > 1 && j > 1 && a[i - 1] == b[j - 2] && a[i - 2] == b[j - 1]) {
        d[i][j] = std::min(d[i][j], d[i - 2][j - 2] + 1);
      }
    }
  }
  return d[a.size()][b.size()];
}

}  // namespace

std::optional<std::string> nearest_option(std::string_view unknown,
                                          std::span<const std::string> known) {
  // A slip changes at most a third of a name, and never more than three letters.
  std::size_t most = std::min<std::size_t>(3, std::max<std::size_t>(1, unknown.size() / 3));
  std::optional<std::string> best;
  std::size_t best_edits = most + 1;
  for (const std::string& name : known) {
    std::size_t e = edits(unknown, name);
    if (e < best_edits) {
      best_edits = e;
      best = name;
    }
  }
  return best;
}

}  // namespace host
