/*
 * Measures what it costs to keep the journal of an hour's session without running the machine.
 * Each iteration opens a journal on a temporary folder, walks through the hour's step numbers
 * feeding it checkpoints, thumbnails and key events, and ends it. The clock covers everything from
 * begin to end, the CRCs included. The session's size is then read back from the folder, which is
 * removed once the iterations are over.
 */
#include "bench/journal_bench.h"

#include <stdlib.h>

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>

#include "host/common/journal/journal_folder.h"
#include "host/common/journal/session_journal.h"
#include "host/common/runs/checkpoints.h"
#include "host/common/snapshots/machine_image.h"
#include "host/common/time/pacer.h"
#include "pc/scan_codes.h"

namespace bench {

namespace {

// The window keeps the picture of the last frame every kThumbnailInterval.
constexpr auto kThumbnailSeconds =
    std::uint32_t(std::chrono::seconds(host::kThumbnailInterval).count());

void hour(benchmark::State& state) {
  const auto frames = std::uint32_t(host::kVgaFramesPerSecond * 3600);
  const auto second = std::uint32_t(host::kVgaFramesPerSecond);
  pc::Pc pc;
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::string folder = (std::filesystem::temp_directory_path() / "zorban_journal_XXXXXX").string();
  if (!::mkdtemp(folder.data())) return state.SkipWithError("no temporary folder");
  double seconds = 0;
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    host::SessionJournal journal(host::folder_journal_store(folder), [&state](std::string message) {
      state.SkipWithError(message.c_str());
    });
    auto start = std::chrono::steady_clock::now();
    journal.begin(std::nullopt);
    for (std::uint32_t step = 0; step < frames; ++step) {
      // One checkpoint serves both rhythms, so a step that is a multiple of both, such as step 0,
      // is written once.
      if (step % host::kCheckpointSteps == 0 || step % second == 0) {
        journal.checkpoint(step, host::machine_crc(pc, *memory));
      }
      if (step % (second * kThumbnailSeconds) == 0) journal.keep_thumbnail(pc);
      // With 70 frames to the second, the key goes down at step 23 of a second and up at step 35.
      if (step % second == second / 3) {
        journal.record(step, {host::InputAction::Kind::press, {true, pc::scan::kRight}});
      }
      if (step % second == second / 2) {
        journal.record(step, {host::InputAction::Kind::release, {true, pc::scan::kRight}});
      }
    }
    journal.end("escape", frames, 0);
    seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    state.SetIterationTime(seconds);
    // The iterations share one folder, so the newest session in it is the one just written.
    bytes = host::kept_sessions_newest_first(folder).front().bytes;
  }
  std::filesystem::remove_all(folder);
  state.counters["us_per_frame"] = seconds * 1e6 / frames;
  state.counters["MB_per_hour"] = double(bytes) / 1e6;
}

}  // namespace

void register_journal_benchmarks() {
  benchmark::RegisterBenchmark("journal/hour", hour)
      ->Iterations(3)
      ->UseManualTime()
      ->Unit(benchmark::kMillisecond);
}

}  // namespace bench
