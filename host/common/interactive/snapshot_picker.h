#pragma once
// The snapshot picker of a host that draws its own (the window): the shelf's snapshots newest
// first, judged one at a time while it is open, so it opens at once whatever the files; one of
// those found loadable chosen (the newest of them once judged), moved with the keys or the
// pointer over the loadable ones only, so a damaged one is never chosen and an older one is
// always reachable. It shows kPickerRows at a time, the chosen one among them; a move past the
// last loadable one scrolls on to the rows beyond it that cannot be chosen, the chosen one kept
// in view.

#include <cstddef>
#include <functional>
#include <optional>
#include <vector>

#include "host/common/runs/snapshot_choices.h"

namespace host {

inline constexpr std::size_t kPickerRows = 4;

class SnapshotPicker {
 public:
  explicit SnapshotPicker(std::vector<SnapshotChoice> choices);

  const std::vector<SnapshotChoice>& choices() const { return choices_; }
  // None when no snapshot there can be loaded.
  std::optional<std::size_t> chosen() const { return chosen_; }
  // The first of the rows shown.
  std::size_t first_shown() const { return first_shown_; }
  // Whether some are not yet judged.
  bool judging() const;
  // Judges the newest one not yet judged, and chooses it when none is and it can be loaded.
  void judge_next(const std::function<void(SnapshotChoice&)>& judge);
  // To the next loadable one older (by > 0) or newer (by < 0), staying put at the ends.
  void move(int by);
  // Chooses that one if it can be loaded; false otherwise.
  bool choose(std::size_t index);
  // The chosen one, taken out of the picker.
  std::optional<SnapshotChoice> take_chosen();

 private:
  void show_chosen();
  // One row on (step > 0) or back, the chosen one kept shown.
  void scroll(int step);

  std::vector<SnapshotChoice> choices_;
  std::optional<std::size_t> chosen_;
  std::size_t first_shown_ = 0;
};

}  // namespace host
