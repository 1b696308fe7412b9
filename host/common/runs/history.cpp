/*
 * Keeps the session as sorted lists of keyframes, inputs and travels, and turns a moment in it
 * into a recipe: a packed machine and the input to replay on it. A moment is a step and the number
 * of travels already made at that step, so the machine before and after an undo at one step can be
 * told apart. Each entry point that is given the present step calls at() first, which keeps
 * present_ current. Undo, redo and back choose a target moment and share travel_to, which records
 * the travel and restarts the count towards the next keyframe. Steps must come in rising order,
 * because the lookups are binary searches.
 */
#include "host/common/runs/history.h"

#include <algorithm>
#include <stdexcept>
#include <string>

#include "pc/scan_codes.h"

namespace host {

namespace {

bool before_step(const TimedInput& input, std::uint32_t step) {
  return input.step < step;
}

// The last of a list sorted by moment at or before the moment, or null.
template <typename T, typename Moment>
const T* last_at_or_before(const std::vector<T>& list, Moment moment) {
  auto after = std::upper_bound(list.begin(), list.end(), moment,
                                [](const Moment& m, const T& item) { return m < item.at; });
  return after == list.begin() ? nullptr : &*std::prev(after);
}

}  // namespace

History::History(std::size_t budget_bytes) : budget_bytes_(budget_bytes) {}

// The recipe's base becomes the first keyframe, placed where its replay began. Step 1000 with
// length 40 puts it at 960, and a lead input at 3 is stored at 963. The length may not exceed the
// step, as both are unsigned.
void History::begin_at(std::uint32_t step, Recipe recipe) {
  std::uint32_t base_step = step - recipe.length;
  keyframes_.push_back({{base_step, 0}, recipe.base});
  keyframe_bytes_ = recipe.base->bytes_apart_from(nullptr, nullptr);
  for (const TimedInput& t : recipe.lead) input_.push_back({base_step + t.step, t.action});
  present_ = {step, 0};
  replay_base_ = recipe.length;
  replay_from_ = step;
}

// A new step starts with no travels; calling again at the same step leaves its count alone.
void History::at(std::uint32_t step) {
  if (step != present_.step) present_ = {step, 0};
}

bool History::keyframe_due(std::uint32_t step) {
  at(step);
  // The replay already needed counts too: begun at 1000 with a length of 40, the next keyframe is
  // due at 1216, not 1256.
  return keyframes_.empty() || replay_base_ + (step - replay_from_) >= kKeyframeSteps;
}

void History::keep(std::uint32_t step, const MachineImage& machine) {
  at(step);
  // The new image is packed against the newest keyframe, so the size added is only what differs
  // from it. The pointer is used before push_back, which may move the list.
  const PackedImage* previous = keyframes_.empty() ? nullptr : keyframes_.back().image.get();
  auto image = std::make_shared<const PackedImage>(machine, previous);
  keyframe_bytes_ += image->bytes_apart_from(previous, nullptr);
  keyframes_.push_back({present_, std::move(image)});
  replay_base_ = 0;
  replay_from_ = step;
  thin();
  thin_to_budget();
}

void History::note(std::uint32_t step, const InputAction& action) {
  at(step);
  input_.push_back({step, action});
  // is_press runs for releases as well, since it also tracks what is held down. A release or a
  // repeat leaves the redos as they are.
  if (!is_press(action)) return;
  redos_.clear();
  // Several presses at one step count as one, because an undo goes back to before all of that
  // step's input.
  if (presses_.empty() || presses_.back() != step) {
    presses_.push_back(step);
    marks_.push_back({step, HistoryMark::Kind::press});
  }
}

bool History::is_press(const InputAction& action) {
  if (action.kind == InputAction::Kind::mouse) {
    // Only a button that was up counts: going from 1 to 3 is a press, going from 3 to 1 is not.
    bool pressed = action.buttons & ~buttons_down_;
    buttons_down_ = action.buttons;
    return pressed;
  }
  if (action.kind != InputAction::Kind::press && action.kind != InputAction::Kind::release) {
    return false;
  }
  // Plain and extended keys share the 256 bits: code 0x1D is bit 0x1D, or 0x9D when extended.
  // Codes must stay below 0x80.
  std::size_t key = action.key.extended * 0x80u + action.key.code;
  bool was_down = keys_down_[key];
  keys_down_[key] = action.kind == InputAction::Kind::press;
  // Ctrl goes down for the undo and redo keys themselves.
  return action.kind == InputAction::Kind::press && !was_down && action.key.code != pc::scan::kCtrl;
}

std::optional<Recipe> History::undo(std::uint32_t step) {
  at(step);
  if (presses_.empty()) return std::nullopt;
  std::uint32_t press = presses_.back();
  presses_.pop_back();
  // present_ is saved before travel_to raises its travel count, so that a redo returns to the
  // machine from before this undo. A press at 100 undone at 150 saves {150, 0}, and the travel
  // itself is recorded at {150, 1}.
  redos_.push_back({present_, press});
  return travel_to({press, travels_at(press)}, HistoryMark::Kind::undo);
}

std::optional<Recipe> History::redo(std::uint32_t step) {
  at(step);
  if (redos_.empty()) return std::nullopt;
  Redo forward = redos_.back();
  redos_.pop_back();
  // The press is in effect again, so the next undo can take it back.
  presses_.push_back(forward.press);
  return travel_to(forward.to, HistoryMark::Kind::redo);
}

Recipe History::back(std::uint32_t step, std::uint32_t to) {
  at(step);
  if (keyframes_.empty() || to < first_step() || to >= step) {
    throw std::out_of_range("step " + std::to_string(to) + " is not in the history");
  }
  // The target is the machine after the travels of step `to`, so presses at `to` itself are
  // dropped below along with the later ones.
  Moment moment{to, travels_at(to)};
  while (!presses_.empty() && presses_.back() >= to) presses_.pop_back();
  redos_.clear();
  return travel_to(moment, HistoryMark::Kind::back);
}

Recipe History::travel_to(Moment to, HistoryMark::Kind kind) {
  // A moment that is a travel's own is that travel's target: chains of travels stay short.
  for (;;) {
    const Travel* travel = last_at_or_before(travels_, to);
    const Keyframe* keyframe = last_at_or_before(keyframes_, to);
    // A keyframe at exactly this moment ends the search, since it gives the machine with no
    // replay.
    if (!travel || travel->at != to || (keyframe && keyframe->at == to)) break;
    to = travel->to;
  }
  // The recipe is made before the travel is recorded, while the lists still describe the past
  // alone.
  Recipe recipe = recipe_of(to);
  ++present_.travels;
  travels_.push_back({present_, to});
  marks_.push_back({present_.step, kind});
  replay_base_ = recipe.length;
  replay_from_ = present_.step;
  return recipe;
}

std::uint32_t History::travels_at(std::uint32_t step) const {
  // The highest possible travel count makes the search find the last travel of this step, if it
  // has one.
  const Travel* travel = last_at_or_before(travels_, Moment{step, UINT32_MAX});
  return travel && travel->at.step == step ? travel->at.travels : 0;
}

Recipe History::recipe_at(std::uint32_t step) const {
  if (keyframes_.empty() || step < first_step() || step > present_.step) {
    throw std::out_of_range("step " + std::to_string(step) + " is not in the history");
  }
  return recipe_of({step, step == present_.step ? present_.travels : travels_at(step)});
}

std::vector<TimedInput> History::input_between(std::uint32_t from, std::uint32_t to) const {
  // The range is half open, and the second search starts at the first one's result, so `from` may
  // not be greater than `to`.
  auto first = std::lower_bound(input_.begin(), input_.end(), from, before_step);
  auto end = std::lower_bound(first, input_.end(), to, before_step);
  return {first, end};
}

Recipe History::recipe_of(Moment moment) const {
  // From the moment back to a keyframe: the spans of input replayed, newest first.
  struct Span {
    std::uint32_t from, to;
  };
  std::vector<Span> spans;
  std::shared_ptr<const PackedImage> base;
  for (Moment at = moment;;) {
    const Keyframe* keyframe = last_at_or_before(keyframes_, at);
    const Travel* travel = last_at_or_before(travels_, at);
    // On a tie the keyframe wins: it was taken after that travel and already holds its result.
    // With no travel before the moment, a keyframe must exist there, which is why thinning keeps
    // the first one.
    if (!travel || (keyframe && keyframe->at >= travel->at)) {
      spans.push_back({keyframe->at.step, at.step});
      base = keyframe->image;
      break;
    }
    spans.push_back({travel->at.step, at.step});
    at = travel->to;
  }
  // Spans are laid end to end on the recipe's own count. With a keyframe at 0 and an undo at 150
  // back to 100, step 170 needs 0 to 100 and then 150 to 170: length 120, with the input of step
  // 155 at 105. Input at a span's end is left out.
  Recipe recipe{moment.step, std::move(base), {}, 0};
  for (auto span = spans.rbegin(); span != spans.rend(); ++span) {
    auto first = std::lower_bound(input_.begin(), input_.end(), span->from, before_step);
    for (auto it = first; it != input_.end() && it->step < span->to; ++it) {
      recipe.lead.push_back({recipe.length + (it->step - span->from), it->action});
    }
    recipe.length += span->to - span->from;
  }
  return recipe;
}

// An age of 1000 allows 256, 8000 allows 1000, and 20000 allows 1024 until the widest gap is
// raised.
std::uint32_t History::allowed_gap(std::uint32_t age) const {
  return std::max(kKeyframeSteps,
                  std::uint32_t(std::min<std::uint64_t>(age / kAgeRatio, widest_gap_)));
}

void History::thin() {
  // From the oldest on, a keyframe goes when its neighbours are close enough for the age of
  // the later one; the first and the newest stay.
  std::size_t kept = 1;
  for (std::size_t i = 1; i < keyframes_.size(); ++i) {
    const Keyframe& before = keyframes_[kept - 1];
    const Keyframe* after = i + 1 < keyframes_.size() ? &keyframes_[i + 1] : nullptr;
    // The gap is measured from the last keyframe kept, so removals in a row cannot add up to more
    // than is allowed. With keyframes at 0, 256 and 512, the middle one goes once the present
    // reaches 4608: the later one's age of 4096 then allows 512.
    if (after && after->at.step - before.at.step <= allowed_gap(present_.step - after->at.step)) {
      // Only bytes shared with neither neighbour are released.
      keyframe_bytes_ -=
          keyframes_[i].image->bytes_apart_from(before.image.get(), after->image.get());
    } else {
      if (kept != i) keyframes_[kept] = std::move(keyframes_[i]);
      ++kept;
    }
  }
  keyframes_.resize(kept);
}

void History::thin_to_budget() {
  // Past the session's length a wider gap thins nothing more.
  while (kept_bytes() > budget_bytes_ && widest_gap_ < present_.step - first_step()) {
    // The wider gap stays for the rest of the session. Only keyframes give way; the other records
    // count towards the budget but are not thinned.
    widest_gap_ *= 2;
    thin();
  }
}

std::size_t History::kept_bytes() const {
  return keyframe_bytes_ + keyframes_.size() * sizeof(Keyframe) + travels_.size() * sizeof(Travel) +
         input_.size() * sizeof(TimedInput) + presses_.size() * sizeof(std::uint32_t) +
         redos_.size() * sizeof(Redo) + marks_.size() * sizeof(HistoryMark);
}

}  // namespace host
