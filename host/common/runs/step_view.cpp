/*
 * Rebuilds an earlier step by starting the program in a fresh PC, restoring the recipe's base over
 * it and replaying the recorded input. RecipeHost counts poll points and throws Reached at the
 * wanted step. The StepView owns the PC and memory, so the returned reference holds until the next
 * make.
 */
#include "host/common/runs/step_view.h"

#include "host/common/snapshots/machine_image.h"
#include "src/frame/map.h"

namespace host {

namespace {

struct Reached {};

// Puts the recipe's base in place at the first poll point, gives its input, and stops at the
// recipe's step.
class RecipeHost : public pc::Host {
 public:
  RecipeHost(const Recipe& recipe, zorban::ProgramMemory& memory)
      : recipe_(recipe), memory_(memory) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint) override {
    if (!started_) {
      started_ = true;
      restore_machine(recipe_.base->unpack(), pc, memory_);
    } else {
      ++at_;
    }
    // Tested before feeding, so the final step's input stays out. With length 2, the third poll
    // point stops the replay; with length 0, the first does, just after the restore.
    if (at_ == recipe_.length) throw Reached{};
    while (next_ < recipe_.lead.size() && recipe_.lead[next_].step == at_) {
      feed_action(pc, recipe_.lead[next_++].action);
    }
  }

 private:
  const Recipe& recipe_;
  zorban::ProgramMemory& memory_;
  bool started_ = false;
  std::uint32_t at_ = 0;
  std::size_t next_ = 0;
};

}  // namespace

const pc::Pc& StepView::make(const Recipe& recipe) {
  pc_ = std::make_unique<pc::Pc>();
  pc_->dos.set_directory(dos_directory_);
  memory_ = std::make_unique<zorban::ProgramMemory>();
  RecipeHost host(recipe, *memory_);
  pc_->set_host(&host);
  zorban::Binding binding(*memory_, *pc_);
  try {
    zorban::Start();
  } catch (const Reached&) {
    // The host is a local but the PC outlives this call, so the pointer must be cleared on each
    // way out.
    pc_->set_host(nullptr);
    return *pc_;
  } catch (...) {
    pc_->set_host(nullptr);
    throw;
  }
  pc_->set_host(nullptr);
  throw pc::ProcessExit{0};
}

}  // namespace host
