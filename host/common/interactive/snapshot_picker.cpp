/*
 * Keeps the chosen row and the window of kPickerRows rows around it. Every change of choice goes
 * through choose(), which takes loadable rows only and moves the window to show the row. Where
 * move() finds no further loadable row, it scrolls instead, so refused rows at the ends can still
 * be seen.
 */
#include "host/common/interactive/snapshot_picker.h"

#include <algorithm>

namespace host {

SnapshotPicker::SnapshotPicker(std::vector<SnapshotChoice> choices) : choices_(std::move(choices)) {
  for (std::size_t i = 0; i < choices_.size() && !chosen_; ++i) choose(i);
}

namespace {

bool unjudged(const SnapshotChoice& choice) {
  return choice.verdict == SnapshotChoice::Verdict::unjudged;
}

}  // namespace

bool SnapshotPicker::judging() const {
  return std::any_of(choices_.begin(), choices_.end(), unjudged);
}

void SnapshotPicker::judge_next(const std::function<void(SnapshotChoice&)>& judge) {
  auto next = std::find_if(choices_.begin(), choices_.end(), unjudged);
  if (next == choices_.end()) return;
  judge(*next);
  // Only the first row found loadable becomes the choice; later ones leave it alone.
  if (!chosen_) choose(std::size_t(next - choices_.begin()));
}

void SnapshotPicker::move(int by) {
  if (!chosen_ || by == 0) return;
  int step = by > 0 ? 1 : -1;
  for (int left = by > 0 ? by : -by; left > 0; --left) {
    bool moved = false;
    // Skips refused rows: from row 0, with row 1 damaged and row 2 loadable, one step down lands
    // on 2.
    for (std::ptrdiff_t i = std::ptrdiff_t(*chosen_) + step;
         !moved && i >= 0 && i < std::ptrdiff_t(choices_.size()); i += step) {
      moved = choose(std::size_t(i));
    }
    if (!moved) scroll(step);
  }
}

bool SnapshotPicker::choose(std::size_t index) {
  if (index >= choices_.size() || !choices_[index].loadable()) return false;
  chosen_ = index;
  show_chosen();
  return true;
}

std::optional<SnapshotChoice> SnapshotPicker::take_chosen() {
  if (!chosen_) return std::nullopt;
  // The row stays in the list moved from, so the picker is of no use afterwards.
  return std::move(choices_[*chosen_]);
}

void SnapshotPicker::scroll(int step) {
  // Stops once the chosen row is the last one shown, as another step would hide it.
  if (step < 0 && first_shown_ > 0 && *chosen_ + 1 < first_shown_ + kPickerRows) --first_shown_;
  if (step > 0 && first_shown_ + kPickerRows < choices_.size() && first_shown_ < *chosen_) {
    ++first_shown_;
  }
}

void SnapshotPicker::show_chosen() {
  if (*chosen_ < first_shown_) first_shown_ = *chosen_;
  if (*chosen_ >= first_shown_ + kPickerRows) first_shown_ = *chosen_ + 1 - kPickerRows;
}

}  // namespace host
