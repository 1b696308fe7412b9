/*
 * Runs the program once in-process and reports how it went. run() sets up a fresh machine and
 * memory and passes control to the program, which comes back to SoakHost at its poll points; there
 * the host checks the state, tallies the frame, feeds the step's input and then the timer tick.
 * The host ends a run early by throwing through the program back to run(), which turns the
 * exception into a report. A run that ends by itself gets a ProcessEnd, which unclean() then
 * judges.
 */
#include "tests/soak/soak.h"

#include <memory>
#include <numeric>
#include <sstream>
#include <stdexcept>

#include "host/common/runs/run_program.h"
#include "host/common/runs/script.h"
#include "host/common/snapshots/machine_image.h"
#include "host/headless/headless_host.h"
#include "pc/device_state.h"
#include "src/dialog/dialog.h"
#include "src/frame/instance.h"
#include "src/runtime/malloc.h"
#include "src/world/mapo.h"
#include "tests/soak/invariants.h"

namespace soak {

namespace {

using zorban::ds;

constexpr pc::u8 kTimerVector = 8;
constexpr pc::u8 kKeyboardVector = 9;

// Neither type derives from std::exception, so the general handler in run() doesn't take them for
// an unexpected error. StepsDone leaves both failure and end empty in the report.
struct StepsDone {};
struct InvariantBroken {
  std::string what;
};

// Ends only at a link with offset 0, so a looped list would hang it. count_frame() therefore calls
// it only after broken_invariant() has passed.
std::uint32_t map3_objects() {
  std::uint32_t n = 0;
  for (auto o = ds().world.map3.obFirst.lpNext; o.off; o = zorban::follow(o)->lpNext) ++n;
  return n;
}

// Runs the input source, records its lines as a script and checks the program at each frame.
class SoakHost : public pc::Host {
 public:
  SoakHost(const RunOptions& options, RunReport& report) : options_(options), report_(report) {}

  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    // Set before any check can throw, so that a failure is reported with the step it happened at.
    step_ = next_step_++;
    point_ = point;
    where_ = mode_name();
    check_takes_keys(pc);
    if (point == pc::PollPoint::frame_shown) {
      if (auto broken = broken_invariant()) throw InvariantBroken{*broken};
      count_frame();
    } else {
      ++report_.tally.key_wait_steps;
    }
    // Comes after the checks and before the input: with steps at 30, poll points 0 to 30 are
    // checked but only 0 to 29 get input.
    if (step_ == options_.steps) throw StepsDone{};
    for (const std::string& line : options_.input(step_)) {
      // Each line goes through the script parser with its step in front, as in "3 press F12", so
      // what is fed now is what the recorded text means on replay.
      std::string numbered = std::to_string(step_) + " " + line;
      std::istringstream in(numbered);
      host::Script script = host::parse_script(in, "soak input");
      for (const host::InputAction& action : script.at(step_)) host::feed_action(pc, action);
      report_.script += numbered + "\n";
    }
    pc.feed_tick();
  }

  std::uint32_t step() const { return step_; }
  pc::PollPoint point() const { return point_; }
  const std::string& where() const { return where_; }

 private:
  void count_frame() {
    Tally& t = report_.tally;
    ++t.frames;
    if (ds().world.play.bEdit) {
      ++t.edit_frames;
      ++t.dialog_frames[where_];
    }
    // Only the net change between two frames shows: going from 5 objects to 7 counts once, and one
    // created and one deleted within a frame count as nothing. The first frame has nothing to
    // compare with, hence the test of frames_.
    std::uint32_t objects = map3_objects();
    if (frames_ > 0 && objects > objects_) ++t.objects_created;
    if (frames_ > 0 && objects < objects_) ++t.objects_deleted;
    objects_ = objects;
    ++frames_;
    t.most_objects = std::max(t.most_objects, objects);
    std::uint32_t free_bytes = 0;
    // This is the sum over all free blocks, so a large figure doesn't mean that one large block
    // was available.
    for (const zorban::ArenaBlock& b : zorban::arena_blocks()) free_bytes += b.free ? b.size : 0;
    t.least_free_bytes = std::min(t.least_free_bytes, free_bytes);
  }

  // What a snapshot load asks of a machine holds at every poll point of a real run.
  void check_takes_keys(const pc::Pc& pc) const {
    try {
      host::check_takes_keys(pc, *report_.memory);
    } catch (const pc::DeviceStateError& e) {
      throw InvariantBroken{std::string("a snapshot here would be refused: ") + e.what()};
    }
  }

  static std::string mode_name() {
    if (!ds().world.play.bEdit) return "play";
    const char* name = zorban::template_name(zorban::dialog_template(ds().editor.pDialog));
    return name ? name : "no dialog";
  }

  const RunOptions& options_;
  RunReport& report_;
  std::string where_;
  std::uint32_t step_ = 0;
  std::uint32_t next_step_ = 0;
  pc::PollPoint point_ = pc::PollPoint::frame_shown;
  std::uint64_t frames_ = 0;
  std::uint32_t objects_ = 0;
};

// Whether mouse events, once the program has ended, still run any of its code: the code
// segment is replaced by a recorder and every kind of event is sent.
bool mouse_reaches_program(pc::Pc& pc) {
  // Replaces the program's code and turns interrupts on, so the machine can't run the program
  // afterwards. The buttons go down and up in turn, and x changes with them (51, 50, 52, 50, 53,
  // 50), so each event also moves the mouse.
  bool called = false;
  pc.set_program_code(zorban::kCodeSegment, [&](pc::u16, pc::Regs&) { called = true; });
  pc.sti();
  for (pc::u8 buttons : {1, 0, 2, 0, 3, 0}) {
    pc.feed_mouse(pc::i16(50 + buttons), 60, buttons);
    pc.deliver_mouse_events();
  }
  const pc::FarAddr routine = pc.mouse.event_routine();
  return called || routine.offset != 0 || routine.segment != 0 || pc.mouse.call_mask() != 0;
}

}  // namespace

RunReport run(const RunOptions& options) {
  RunReport report;
  auto memory = std::make_shared<zorban::ProgramMemory>();
  report.memory = memory;
  auto pc = std::make_unique<pc::Pc>();
  pc->dos.set_directory(options.directory);
  // The state before the start, against which the end is compared.
  const pc::FarAddr timer = pc->vectors.get(kTimerVector);
  const pc::FarAddr keyboard = pc->vectors.get(kKeyboardVector);
  const pc::u8 mask = pc->pic.mask();
  SoakHost host(options, report);
  try {
    int code = host::run_program(*pc, &host, *memory);
    // The fields are evaluated in the order written, so the mouse probe, which alters the machine,
    // comes after the mode, vectors and mask have been read.
    report.end = ProcessEnd{
        .exit_code = code,
        .step = host.step(),
        .point = host.point(),
        .where = host.where(),
        .text_mode = pc->vga.mode() == 3,
        .vectors_restored =
            pc->vectors.get(kTimerVector) == timer && pc->vectors.get(kKeyboardVector) == keyboard,
        .mask_restored = pc->pic.mask() == mask,
        .mouse_calls_nothing = !mouse_reaches_program(*pc),
    };
  } catch (const StepsDone&) {
  } catch (const InvariantBroken& b) {
    report.failure = Failure{host.step(), b.what};
  } catch (const std::exception& e) {
    report.failure = Failure{host.step(), std::string("an exception: ") + e.what()};
  }
  return report;
}

// Names only the first fault found: exit status 1 in a graphics mode gives just the exit status.
std::optional<std::string> unclean(const ProcessEnd& end) {
  if (end.exit_code != 0) return "exit status " + std::to_string(end.exit_code);
  if (!end.text_mode) return std::string("the video mode is not text mode 3");
  if (!end.vectors_restored) return std::string("vectors 8 and 9 are not restored");
  if (!end.mask_restored) return std::string("the interrupt mask is not restored");
  if (!end.mouse_calls_nothing) return std::string("the mouse driver still calls the program");
  return std::nullopt;
}

}  // namespace soak
