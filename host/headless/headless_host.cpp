/*
 * Takes a run one poll point at a time: the session opens the step, then come the dump, the hook
 * and the script's step. The memory must be attached first, as run_headless_program does.
 */
#include "host/headless/headless_host.h"

#include <cstdio>

#include "host/dumps/dumps.h"

namespace host {

namespace {
// Padding keeps names in step order up to 999999: step 50 gives 000050.png.
std::string numbered_png(const std::string& dir, std::uint32_t step) {
  char name[32];
  std::snprintf(name, sizeof name, "%06u.png", unsigned(step));
  return dir + "/" + name;
}
}  // namespace

void HeadlessHost::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  if (!session_.begin_step(pc, memory_, point)) return;
  std::uint32_t step = session_.step();
  // The zero test comes first, as it also guards the modulo.
  if (config_.dump_every_steps && step % config_.dump_every_steps == 0) {
    // A travel comes back to its step: that dump is this run's own to replace.
    std::string path = numbered_png(config_.dump_every_dir, step);
    if (dumped_steps_.insert(step).second) {
      write_new_file(path, screen_png(pc));
    } else {
      write_file(path, screen_png(pc));
    }
  }
  if (config_.each_step) config_.each_step(pc, point, step);
  play_script_step(pc, session_, config_.script, config_.steps);
}

int run_headless_program(pc::Pc& pc, HeadlessHost& host, zorban::ProgramMemory& memory) {
  host.attach(memory);
  return run_to_last_step(pc, host, memory);
}

}  // namespace host
