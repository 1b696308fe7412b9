#include "host/common/run_program.h"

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
}  // namespace

int run_program(pc::Pc& pc, pc::Host* host, zorban::ProgramMemory& memory) {
  HostHook hook(pc, host);
  zorban::Binding binding(memory, pc);
  try {
    zorban::Start();
  } catch (const pc::ProcessExit& exit) {
    return exit.code;
  }
}

}  // namespace host
