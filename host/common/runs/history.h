#pragma once
// The session's history, for undo, redo and any other travel of the whole machine. It keeps
// keyframes (the machine at a frame poll point, packed, sharing what did not change), every
// input the host gave, the presses (a key going down, not Ctrl, not a repeat; a mouse button
// going down) and the travels. The machine at any step of the session is made again by
// determinism: the last keyframe at or before it, and the input given from there, replayed
// through the program; past a travel, the machine travelled to and the input since.
// An undo returns the machine to the state it had at the last press's poll point, before that
// press's input; a redo to the state it had when the matching undo was given; a step back to
// the state of any earlier step. A press after
// an undo drops what could be redone. Steps are the session's own count, which never goes
// back: a travel at step S makes S's machine that of the step travelled to.
// A keyframe is taken at a frame poll point once its machine would take kKeyframeSteps steps
// of replay. Older keyframes are thinned: a step of age A (steps before the present) is made
// from a keyframe at most max(kKeyframeSteps, min(A / kAgeRatio, widest)) steps before it,
// widest being kWidestGap until the history outgrows its byte budget, and doubled each time it
// does (up to the session's length, where only the age rule is left). The first keyframe, the
// input and the travels are kept whole.

#include <bitset>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "host/common/snapshots/packed_image.h"
#include "host/common/snapshots/snapshot.h"

namespace host {

// How the machine at one step is made again: a machine at a frame poll point, then length
// poll points with the input given at each (lead's steps counted from the base's, 0 first).
struct Recipe {
  std::uint32_t step = 0;  // the step whose machine it makes
  std::shared_ptr<const PackedImage> base;
  std::vector<TimedInput> lead;
  std::uint32_t length = 0;
};

// What a timeline shows: a press, or a travel given at its step.
struct HistoryMark {
  enum class Kind : std::uint8_t { press, undo, redo, back };
  std::uint32_t step;
  Kind kind;
  friend bool operator==(const HistoryMark&, const HistoryMark&) = default;
};

class History {
 public:
  static constexpr std::uint32_t kKeyframeSteps = 256;
  static constexpr std::uint32_t kAgeRatio = 8;
  static constexpr std::uint32_t kWidestGap = 1024;
  static constexpr std::size_t kDefaultBudgetBytes = std::size_t{512} << 20;

  explicit History(std::size_t budget_bytes = kDefaultBudgetBytes);

  // A run resumed from a snapshot begins with the snapshot's machine at its step.
  void begin_at(std::uint32_t step, Recipe recipe);

  // At each of the host's frame poll points, before its input: whether the machine should be
  // kept now, and keeping it. A step met again (after a travel) is asked again.
  bool keyframe_due(std::uint32_t step);
  void keep(std::uint32_t step, const MachineImage& machine);

  // Every action the host gives (none of a replay's), at its step.
  void note(std::uint32_t step, const InputAction& action);

  // At step, before its input: the recipe of the machine to travel to, or none when there is
  // nothing to undo (or redo). The travel is taken as given: step's machine becomes that one.
  std::optional<Recipe> undo(std::uint32_t step);
  std::optional<Recipe> redo(std::uint32_t step);
  // At step, before its input: back to the machine of an earlier step (from first_step() on),
  // before that step's input. The presses after it are no longer undone, and nothing is left
  // to redo. Throws std::out_of_range outside.
  Recipe back(std::uint32_t step, std::uint32_t to);

  // The machine of any step from first_step() to the present, as the session has it now
  // (after that step's travels). Throws std::out_of_range outside.
  Recipe recipe_at(std::uint32_t step) const;
  std::uint32_t first_step() const { return keyframes_.front().at.step; }
  // The input given at steps from .. to - 1, in order: what a replay of those steps is given.
  std::vector<TimedInput> input_between(std::uint32_t from, std::uint32_t to) const;

  // Every press and travel of the session, in order.
  const std::vector<HistoryMark>& marks() const { return marks_; }

  // What one can go back and forward to.
  std::size_t undo_depth() const { return presses_.size(); }
  std::size_t redo_depth() const { return redos_.size(); }
  // The bytes the history holds: its keyframes' blocks, each counted once, and its records.
  std::size_t kept_bytes() const;
  std::size_t keyframe_count() const { return keyframes_.size(); }

 private:
  // The machine of a step after that many of its travels.
  struct Moment {
    std::uint32_t step;
    std::uint32_t travels;
    friend auto operator<=>(const Moment&, const Moment&) = default;
  };
  struct Keyframe {
    Moment at;
    std::shared_ptr<const PackedImage> image;
  };
  struct Travel {
    Moment at;
    Moment to;
  };
  struct Redo {
    Moment to;
    std::uint32_t press;
  };

  void at(std::uint32_t step);
  Recipe recipe_of(Moment moment) const;
  Recipe travel_to(Moment to, HistoryMark::Kind kind);
  std::uint32_t travels_at(std::uint32_t step) const;
  bool is_press(const InputAction& action);
  std::uint32_t allowed_gap(std::uint32_t age) const;
  void thin();
  void thin_to_budget();

  std::size_t budget_bytes_;
  std::uint64_t widest_gap_ = kWidestGap;
  std::vector<Keyframe> keyframes_;
  std::size_t keyframe_bytes_ = 0;
  std::vector<Travel> travels_;
  std::vector<TimedInput> input_;
  std::vector<std::uint32_t> presses_;
  std::vector<Redo> redos_;
  std::vector<HistoryMark> marks_;
  Moment present_{0, 0};
  // The present machine is made by replay_base_ steps of replay at replay_from_, and the steps
  // since.
  std::uint32_t replay_base_ = 0;
  std::uint32_t replay_from_ = 0;
  std::bitset<256> keys_down_;
  std::uint8_t buttons_down_ = 0;
};

}  // namespace host
