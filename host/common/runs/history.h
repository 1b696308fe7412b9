#pragma once
// The session's history, for undo and redo of the whole machine. It keeps the machine at a
// frame poll point every kKeyframeFrames frames (packed, sharing what did not change), every
// input the host gave, and the steps of the presses (a key going down, not Ctrl, not a
// repeat; a mouse button going down). The machine at any step since the oldest keyframe is
// made again by determinism: the last keyframe (or travel) at or before it, and the input
// given from there, replayed through the program.
// An undo returns the machine to the state it had at the last press's poll point, before that
// press's input; a redo to the state it had when the matching undo was given. A press after
// an undo drops what could be redone. Steps are the session's own count, which never goes
// back: a travel at step S makes S's machine that of the step travelled to.
// Everything older than kHorizonFrames frames is let go, but for the keyframe the oldest
// kept step needs.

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

class History {
 public:
  static constexpr std::uint32_t kKeyframeFrames = 256;
  static constexpr std::uint32_t kHorizonFrames = 42'060;  // ten minutes at 70.086 Hz

  // A run resumed from a snapshot begins with the snapshot's machine at its step.
  void begin_at(std::uint32_t step, Recipe recipe);

  // At each of the host's frame poll points, before its input: whether the machine should be
  // kept now, and keeping it. A step met again (after a travel) counts one frame.
  bool keyframe_due(std::uint32_t step);
  void keep(std::uint32_t step, const MachineImage& machine);

  // Every action the host gives (none of a replay's), at its step.
  void note(std::uint32_t step, const InputAction& action);

  // At step, before its input: the recipe of the machine to travel to, or none when there is
  // nothing to undo (or redo). The travel is taken as given: step's machine becomes that one.
  std::optional<Recipe> undo(std::uint32_t step);
  std::optional<Recipe> redo(std::uint32_t step);

  // What one can go back and forward to.
  std::size_t undo_depth() const { return presses_.size(); }
  std::size_t redo_depth() const { return redos_.size(); }
  // The bytes of machine the history holds (its images' blocks, each counted once).
  std::size_t kept_bytes() const;

 private:
  struct Anchor {
    std::uint32_t step;
    std::uint64_t frame;
    Recipe recipe;
  };
  struct Redo {
    Recipe recipe;
    std::uint32_t press;
  };

  Recipe recipe_at(std::uint32_t step) const;
  void travel_to(std::uint32_t step, Recipe recipe);
  bool is_press(const InputAction& action);
  void let_go_of_the_old();

  std::vector<Anchor> anchors_;
  std::vector<TimedInput> input_;
  std::vector<std::uint32_t> presses_;
  std::vector<Redo> redos_;
  std::uint64_t frames_ = 0;
  std::optional<std::uint32_t> last_frame_step_;
  std::uint64_t last_keyframe_ = 0;
  std::bitset<256> keys_down_;
  std::uint8_t buttons_down_ = 0;
};

}  // namespace host
