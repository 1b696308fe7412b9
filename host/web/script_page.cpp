/*
 * Runs a script to its last step without pacing, then paints the final screens once and puts the
 * frame's CRC line in the title. The program calls the host at each poll point, and the host plays
 * the script's step for it there.
 */
#include "host/web/script_page.h"

#include <cstdio>
#include <memory>
#include <sstream>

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
  // start.script must hold a script; it is dereferenced without a check.
  ScriptPageHost(PageStart start, zorban::ProgramMemory& memory)
      : script_(std::move(*start.script)),
        last_step_(start.last_step),
        memory_(memory),
        session_({.resume = std::move(start.resume), .keep_history = script_.travels()}) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    if (!session_.begin_step(pc, &memory_, point)) return;
    // The yield falls on steps 1999, 3999 and so on, not on step 0.
    if (session_.step() % kStepsBetweenYields == kStepsBetweenYields - 1) yield_to_browser(0);
    play_script_step(pc, session_, script_, last_step_);
  }
  std::uint32_t step() const { return session_.step(); }

 private:
  // Declared before session_, whose initialiser calls script_.travels(): members are initialised
  // in this order.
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
  ScriptPageHost host(std::move(start), *memory);
  int status = run_to_last_step(pc, host, *memory);
  PageScreens().present(pc);
  set_title(frame_crc_line(host.step(), pc));
  return status;
}

}  // namespace host::web
