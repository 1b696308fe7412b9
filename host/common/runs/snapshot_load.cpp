/*
 * Tests a snapshot by running the program from it in a spare PC before anyone relies on it. Both
 * entry points obtain a Snapshot, from a file or from bytes, and hand it to try_resume, which
 * starts the program under a TrialHost. Control comes back through exceptions: Resumed means
 * success, while a fault or an exit becomes a SnapshotError.
 */
#include "host/common/runs/snapshot_load.h"

#include <memory>

#include "host/common/files/quote.h"
#include "host/common/runs/session.h"
#include "src/frame/instance.h"
#include "src/frame/map.h"

namespace host {

namespace {

struct Resumed {};

// Resumes the snapshot and stops at its step, once the session has checked the machine there.
class TrialHost : public pc::Host {
 public:
  TrialHost(const Snapshot& s, zorban::ProgramMemory& memory, const ResumedLook& resumed)
      : session_({.resume = s}), memory_(memory), resumed_(resumed) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    if (!session_.begin_step(pc, &memory_, point)) return;
    if (resumed_) resumed_(pc, memory_);
    // Start is still on the stack here, so an exception is the way out of it; try_resume catches
    // this one as success.
    throw Resumed{};
  }

 private:
  Session session_;
  zorban::ProgramMemory& memory_;
  const ResumedLook& resumed_;
};

// Start-up runs as in any run, without its warnings: the real run gives those.
void try_resume(const Snapshot& s, const std::string& dos_directory, const ResumedLook& resumed) {
  auto spare_pc = std::make_unique<pc::Pc>();
  spare_pc->dos.set_directory(dos_directory);
  auto spare_memory = std::make_unique<zorban::ProgramMemory>();
  TrialHost host(s, *spare_memory, resumed);
  spare_pc->set_host(&host);
  // Locals are destroyed in reverse order, so the binding and the host go before the memory and PC
  // they were given.
  zorban::Binding binding(*spare_memory, *spare_pc);
  try {
    zorban::Start();
  } catch (const Resumed&) {
    return;
  } catch (const pc::ProgramFault& fault) {
    throw SnapshotError(std::string("the program faulted while resuming: ") + fault.what());
  } catch (const pc::ProcessExit&) {
    throw SnapshotError("the program ended while resuming, before step " + std::to_string(s.step));
  }
}

}  // namespace

Snapshot load_snapshot(const std::string& path, const std::string& dos_directory,
                       const ResumedLook& resumed) {
  // Reading stands outside the try, so its errors pass on unchanged; only errors from resuming get
  // the path put in front here.
  Snapshot s = read_snapshot(path);
  try {
    try_resume(s, dos_directory, resumed);
  } catch (const SnapshotError& e) {
    throw SnapshotError(printable_path(path) + ": " + e.what());
  }
  return s;
}

Snapshot check_snapshot(std::span<const std::uint8_t> bytes, const std::string& dos_directory,
                        const ResumedLook& resumed) {
  Snapshot s = decode_snapshot(bytes);
  try_resume(s, dos_directory, resumed);
  return s;
}

}  // namespace host
