#include "host/common/runs/run_program.h"

#include <cstdio>
#include <memory>

#include "host/common/runs/panel_warning.h"
#include "host/common/runs/session.h"
#include "host/common/snapshots/machine_image.h"
#include "src/frame/map.h"

namespace host {

namespace {
// The host hook lasts as long as the run, however the run ends.
class HostHook {
 public:
  HostHook(pc::Pc& pc, pc::Host* host) : pc_(pc) { pc_.set_host(host); }
  ~HostHook() { pc_.set_host(nullptr); }
  HostHook(const HostHook&) = delete;
  HostHook& operator=(const HostHook&) = delete;

 private:
  pc::Pc& pc_;
};

// Passes every poll point on to the host; at the first one, start-up is over and a panel
// picture that did not load is reported once.
class StartUpCheck : public pc::Host {
 public:
  StartUpCheck(pc::Host* host, const zorban::ProgramMemory& memory)
      : host_(host), memory_(memory) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    if (!checked_) {
      checked_ = true;
      if (auto warning = panel_warning(memory_.ds, pc.dos.directory())) {
        std::fprintf(stderr, "%s\n", warning->c_str());
      }
    }
    if (host_) host_->at_poll_point(pc, point);
  }

 private:
  pc::Host* host_;
  const zorban::ProgramMemory& memory_;
  bool checked_ = false;
};

// The PC's devices and the program's memory as at power-on; the PC's settings stay.
void start_afresh(pc::Pc& pc, zorban::ProgramMemory& memory) {
  static const MachineImage fresh = [] {
    auto fresh_memory = std::make_unique<zorban::ProgramMemory>();
    return capture_machine(pc::Pc(), *fresh_memory);
  }();
  restore_machine(fresh, pc, memory);
}
}  // namespace

int run_program(pc::Pc& pc, pc::Host* host, zorban::ProgramMemory& memory) {
  StartUpCheck check(host, memory);
  HostHook hook(pc, &check);
  for (;;) {
    zorban::Binding binding(memory, pc);
    try {
      zorban::Start();
    } catch (const pc::ProcessExit& exit) {
      return exit.code;
    } catch (const SessionJump&) {
      start_afresh(pc, memory);
    }
  }
}

std::string fault_report(std::uint32_t step, const pc::ProgramFault& fault) {
  return "the program faulted at step " + std::to_string(step) + ": " + fault.what();
}

}  // namespace host
