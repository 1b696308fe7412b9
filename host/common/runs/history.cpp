/*
 * Rebuilds the machine of an earlier step from an anchor, which is a recipe that holds at its
 * step, and the input noted since. keyframe_due() comes before keep() at a step, as it advances
 * the frame count that dates the anchors. undo() and redo() return a recipe and record the travel
 * as an anchor at the current step. Anchors, input and presses stay in step order, which the
 * binary searches rely on.
 */
#include "host/common/runs/history.h"

#include <algorithm>

#include "pc/scan_codes.h"

namespace host {

namespace {

bool before_step(const TimedInput& input, std::uint32_t step) {
  return input.step < step;
}

}  // namespace

void History::begin_at(std::uint32_t step, Recipe recipe) {
  travel_to(step, std::move(recipe));
}

bool History::keyframe_due(std::uint32_t step) {
  if (last_frame_step_ != step) ++frames_;
  last_frame_step_ = step;
  // The first keyframe falls at frame 1 and the next at 257. After begin_at() there is an anchor
  // already, so the first waits for frame 256.
  return anchors_.empty() || frames_ - last_keyframe_ >= kKeyframeFrames;
}

void History::keep(std::uint32_t step, const MachineImage& machine) {
  const PackedImage* previous = nullptr;
  for (auto it = anchors_.rbegin(); it != anchors_.rend() && !previous; ++it) {
    if (it->recipe.length == 0) previous = it->recipe.base.get();
  }
  if (!anchors_.empty() && anchors_.back().step == step) anchors_.pop_back();
  anchors_.push_back(
      {step, frames_, {step, std::make_shared<const PackedImage>(machine, previous), {}, 0}});
  last_keyframe_ = frames_;
  let_go_of_the_old();
}

void History::note(std::uint32_t step, const InputAction& action) {
  input_.push_back({step, action});
  // Releases and pointer moves are kept for the replay but leave the redos alone, so letting go of
  // the undo key does not drop them.
  if (!is_press(action)) return;
  redos_.clear();
  if (presses_.empty() || presses_.back() != step) presses_.push_back(step);
}

bool History::is_press(const InputAction& action) {
  if (action.kind == InputAction::Kind::mouse) {
    bool pressed = action.buttons & ~buttons_down_;
    buttons_down_ = action.buttons;
    return pressed;
  }
  if (action.kind != InputAction::Kind::press && action.kind != InputAction::Kind::release) {
    return false;
  }
  // Extended keys take the upper half of the set, so the right Ctrl (0x80 + 0x1D = 0x9D) is
  // tracked apart from the left.
  std::size_t key = action.key.extended * 0x80u + action.key.code;
  bool was_down = keys_down_[key];
  keys_down_[key] = action.kind == InputAction::Kind::press;
  // Ctrl goes down for the undo and redo keys themselves.
  return action.kind == InputAction::Kind::press && !was_down && action.key.code != pc::scan::kCtrl;
}

std::optional<Recipe> History::undo(std::uint32_t step) {
  if (presses_.empty()) return std::nullopt;
  std::uint32_t press = presses_.back();
  presses_.pop_back();
  // Both recipes are made before travel_to(), which changes what the current step stands for.
  redos_.push_back({recipe_at(step), press});
  Recipe back = recipe_at(press);
  travel_to(step, back);
  return back;
}

std::optional<Recipe> History::redo(std::uint32_t step) {
  if (redos_.empty()) return std::nullopt;
  Redo forward = std::move(redos_.back());
  redos_.pop_back();
  presses_.push_back(forward.press);
  travel_to(step, forward.recipe);
  return forward.recipe;
}

Recipe History::recipe_at(std::uint32_t step) const {
  auto after = std::upper_bound(anchors_.begin(), anchors_.end(), step,
                                [](std::uint32_t s, const Anchor& a) { return s < a.step; });
  const Anchor& anchor = *std::prev(after);
  Recipe recipe = anchor.recipe;
  recipe.step = step;
  auto first = std::lower_bound(input_.begin(), input_.end(), anchor.step, before_step);
  for (auto it = first; it != input_.end() && it->step < step; ++it) {
    // Offsets count from the recipe's base. From an anchor at step 1000 whose length is 30, input
    // at 1004 gets 34, and the recipe for step 1010 has length 40.
    recipe.lead.push_back({recipe.length + (it->step - anchor.step), it->action});
  }
  recipe.length += step - anchor.step;
  return recipe;
}

void History::travel_to(std::uint32_t step, Recipe recipe) {
  if (!anchors_.empty() && anchors_.back().step == step) anchors_.pop_back();
  // Until the next keyframe the steps after a travel replay its lead first: at most the
  // frames between two keyframes more.
  anchors_.push_back({step, frames_, std::move(recipe)});
}

void History::let_go_of_the_old() {
  // The anchor just before the first recent one stays, since steps between the two are rebuilt
  // from it. At frame 50,000, with keyframes at 7,937 and 8,193, the second is the first within
  // the horizon and the first is kept for it.
  auto kept = std::find_if(anchors_.begin() + 1, anchors_.end(),
                           [this](const Anchor& a) { return a.frame + kHorizonFrames > frames_; });
  anchors_.erase(anchors_.begin(), kept - 1);
  std::uint32_t oldest = anchors_.front().step;
  input_.erase(input_.begin(), std::lower_bound(input_.begin(), input_.end(), oldest, before_step));
  presses_.erase(presses_.begin(), std::lower_bound(presses_.begin(), presses_.end(), oldest));
}

std::size_t History::kept_bytes() const {
  std::vector<const PackedImage::Block*> blocks;
  for (const Anchor& anchor : anchors_) anchor.recipe.base->add_blocks(blocks);
  for (const Redo& redo : redos_) redo.recipe.base->add_blocks(blocks);
  std::sort(blocks.begin(), blocks.end());
  blocks.erase(std::unique(blocks.begin(), blocks.end()), blocks.end());
  std::size_t bytes = 0;
  for (const PackedImage::Block* block : blocks) bytes += block->size();
  return bytes;
}

}  // namespace host
