#include "host/common/interactive/run_loop.h"

#include <cstdio>

#include "host/common/runs/run_program.h"
#include "host/common/snapshots/snapshot.h"

namespace host {

namespace {

// Runs until the program ends, from a new start each time the user loads a snapshot or undoes
// out of a program fault; the first run begins a session unless one is going on.
int run_until_end(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                  const std::string& directory, std::optional<Snapshot> resume, bool going_on) {
  std::optional<Snapshot> fallback;
  std::string message;
  for (;;) {
    pc = std::make_unique<pc::Pc>();
    pc->dos.set_directory(directory);
    memory.ds = zorban::DataSegment{};
    memory.back_buffer.fill(0);
    if (!going_on) core.begin_run(std::move(resume), message);
    going_on = false;
    try {
      try {
        return run_program(*pc, &core, memory);
      } catch (const pc::ProgramFault& fault) {
        if (!core.hold_after_fault(*pc, fault_report(core.step(), fault))) {
          return kProgramFaultStatus;
        }
        // An undo out of the fault: the session goes on from before its last press.
        going_on = true;
      }
    } catch (const LoadSnapshot& load) {
      resume = load.snapshot;
      fallback = load.fallback;
      message = "snapshot loaded: " + load.name;
      if (other_version(load.snapshot)) message += ", made by another version";
    } catch (const SnapshotError& e) {
      if (!fallback) throw;
      resume = std::move(fallback);
      fallback.reset();
      message = std::string("the snapshot did not resume, back to the session: ") + e.what();
      std::fprintf(stderr, "zorban: %s\n", message.c_str());
    }
  }
}

}  // namespace

int run_sessions(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                 const std::string& directory, std::optional<Snapshot> resume) {
  return run_until_end(core, pc, memory, directory, std::move(resume), false);
}

int go_on_after_end(SessionCore& core, std::unique_ptr<pc::Pc>& pc, zorban::ProgramMemory& memory,
                    const std::string& directory) {
  return run_until_end(core, pc, memory, directory, std::nullopt, true);
}

}  // namespace host
