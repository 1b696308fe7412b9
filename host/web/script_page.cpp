/*
 * Runs a script unpaced and leaves its result in the page's title. run_script_page() drives the
 * machine, which calls ScriptPageHost at each poll point; the host advances the session and then
 * plays that step of the script. When the run stops, the checkpoints are checked and the last
 * screen is shown, also when the replay diverged.
 */
#include "host/web/script_page.h"

#include <cstdio>
#include <memory>
#include <sstream>

#include "host/common/runs/checkpoints.h"
#include "host/common/runs/script_steps.h"
#include "host/common/screens/frame_crc.h"
#include "host/web/page.h"
#include "host/web/page_files.h"
#include "host/web/page_screens.h"

namespace host::web {

namespace {

// The browser gets a turn this often, so a long run leaves the page alive.
constexpr std::uint32_t kStepsBetweenYields = 2000;

class ScriptPageHost : public pc::Host {
 public:
  // start.script must be set. Members are initialised in declaration order, so script_ already
  // holds the script when session_ asks it for travels() and checkpoints().
  ScriptPageHost(PageStart start, zorban::ProgramMemory& memory)
      : script_(std::move(*start.script)),
        last_step_(start.last_step),
        memory_(memory),
        session_({.resume = std::move(start.resume),
                  .keep_history = script_.travels(),
                  .history_budget_bytes = kHistoryBudgetBytes,
                  .checked = script_.checkpoints()}) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    // On false the poll point is left without a yield or a script step.
    if (!session_.begin_step(pc, &memory_, point)) return;
    // Yields at steps 1999, 3999 and so on, the last of each group of 2000.
    if (session_.step() % kStepsBetweenYields == kStepsBetweenYields - 1) yield_to_browser(0);
    play_script_step(pc, session_, script_, last_step_);
  }
  std::uint32_t step() const { return session_.step(); }
  const Script& script() const { return script_; }

 private:
  Script script_;
  std::optional<std::uint32_t> last_step_;
  zorban::ProgramMemory& memory_;
  Session session_;
};

}  // namespace

int run_script_page(PageStart start) {
  pc::Pc pc;
  pc.dos.set_directory(kDataDir);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  // Copied out before start is moved into the host.
  std::optional<std::uint32_t> last_step = start.last_step;
  ScriptPageHost host(std::move(start), *memory);
  try {
    int status = run_to_last_step(pc, host, *memory);
    bool reached_last_step = last_step && host.step() == *last_step;
    // A run that stopped on its last step passes that step. One that ended earlier, say at step
    // 40, passes 41 and is flagged as ended.
    check_run_end(host.script().checkpoints(), reached_last_step ? host.step() : host.step() + 1,
                  !reached_last_step, pc, *memory);
    PageScreens().present(pc);
    set_title(frame_crc_line(host.step(), pc));
    return status;
  } catch (const ReplayDiverged& e) {
    // A divergence is a result of the run, not an internal error: it gets its own title and
    // status, with the screen as it stood.
    std::fprintf(stderr, "zorban: %s\n", e.what());
    PageScreens().present(pc);
    set_title(std::string("zorban: ") + e.what());
    return kReplayDivergedStatus;
  }
}

}  // namespace host::web
