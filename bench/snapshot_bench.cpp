/*
 * Times the loading of snapshot files built to make the loader work hard. Each builder starts from
 * a real snapshot taken inside a key wait, adds tick inputs to it and moves its step forward to
 * match. The load function encodes the result, writes it to a file and times only the load, noting
 * whether the file was refused. The builders differ in how many ticks they add and how far apart
 * these lie.
 */
#include "bench/snapshot_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "host/common/runs/snapshot_load.h"
#include "host/headless/headless_host.h"
#include "pc/scan_codes.h"

namespace bench {

namespace {

using host::InputAction;
using host::Snapshot;
using host::TimedInput;

constexpr std::uint32_t kTickSpacing = 64;
constexpr std::uint32_t kLongestKeyWait = 1u << 22;
// An input action's bytes in the file.
constexpr std::size_t kActionBytes = 12;

// Inside the menu's key wait, Enter held, with no input after the frame but the press.
Snapshot key_wait() {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  std::istringstream in("1 press F12\n2 release F12\n5 press Enter\n");
  host::HeadlessHost host(
      {.script = host::parse_script(in, "bench"), .steps = 8, .session = {.keep_snapshots = true}});
  host::run_headless_program(pc, host, *memory);
  Snapshot s = host.session().snapshot(pc, *memory);
  // The run's own ticks are dropped so that each builder decides where the ticks lie.
  std::erase_if(s.input,
                [](const TimedInput& t) { return t.action.kind == InputAction::Kind::tick; });
  return s;
}

// How many actions fill the file up to the most a snapshot may hold.
std::size_t actions_to_fill(const Snapshot& s) {
  // The division rounds down, so the file stays within the limit: 100 bytes left make room for 8
  // actions. The snapshot passed in must not be over the limit already, as the subtraction is
  // unsigned.
  return (host::kMostSnapshotBytes - host::encode_snapshot(s).size()) / kActionBytes;
}

void add_tick(Snapshot& s, std::uint32_t step) {
  s.input.push_back({step, {InputAction::Kind::tick}});
}

Snapshot ticks_at_the_frame_step() {
  Snapshot s = key_wait();
  std::size_t n = actions_to_fill(s);
  for (std::size_t i = 0; i < n; ++i) add_tick(s, s.frame_step);
  // All the ticks share one step while the snapshot's step lies 64 further on for each of them.
  s.step = s.frame_step + std::uint32_t(kTickSpacing * n);
  return s;
}

// Ticks start at the snapshot's own step, while the end is counted from the frame step. With frame
// step 5, step 8, spacing 64 and 200 steps, they fall at 8, 72, 136 and 200, and the step becomes
// 264, one spacing past the last tick.
Snapshot ticks_apart(std::uint32_t spacing, std::uint32_t steps) {
  Snapshot s = key_wait();
  std::uint32_t last = s.step;
  for (std::uint32_t at = s.step; at < s.frame_step + steps; at += spacing) add_tick(s, last = at);
  s.step = last + spacing;
  return s;
}

Snapshot ticks_64_apart() {
  // This snapshot only serves to measure the room left; ticks_apart makes its own.
  Snapshot s = key_wait();
  return ticks_apart(kTickSpacing, std::uint32_t(kTickSpacing * actions_to_fill(s)));
}

Snapshot leaving_the_key_wait() {
  Snapshot s = ticks_apart(kTickSpacing, kLongestKeyWait - kTickSpacing);
  // Entry 0 is the Enter press and entry 1 the first tick. The release goes in after them at that
  // tick's step, which keeps the inputs in step order.
  s.input.insert(s.input.begin() + 2,
                 {s.input[1].step, {InputAction::Kind::release, {false, pc::scan::kEnter}}});
  return s;
}

Snapshot longest_key_wait() {
  // The last tick lies below the frame step plus 2^22 - 64, so the step one spacing later still
  // falls short of 2^22 steps from the frame.
  return ticks_apart(kTickSpacing, kLongestKeyWait - kTickSpacing);
}

Snapshot tick_every_step() {
  Snapshot s = key_wait();
  return ticks_apart(1, std::uint32_t(actions_to_fill(s)));
}

void load(benchmark::State& state, Snapshot (*forged)()) {
  // The argument numbers the benchmarks, which gives each a file name of its own.
  std::string path = std::string(std::getenv("TMPDIR") ? std::getenv("TMPDIR") : "/tmp") +
                     "/zorban_bench_" + std::to_string(state.range(0)) + ".snap";
  std::vector<std::uint8_t> bytes = host::encode_snapshot(forged());
  // The stream is a temporary, so the file is flushed and closed at the end of this statement,
  // before the load opens it.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  bool refused = false;
  for (auto _ : state) {
    try {
      host::load_snapshot(path, ZORBAN_DATA_DIR);
    } catch (const host::SnapshotError&) {
      // A refusal is a valid result and its time counts; other exceptions are not caught here.
      refused = true;
    }
  }
  std::remove(path.c_str());
  state.counters["file_MB"] = double(bytes.size()) / 1e6;
  state.counters["refused"] = refused;
}

}  // namespace

void register_snapshot_benchmarks() {
  const struct {
    const char* name;
    Snapshot (*forged)();
  } loads[] = {
      {"snapshot/ticks_at_the_frame_step", ticks_at_the_frame_step},
      {"snapshot/ticks_64_apart", ticks_64_apart},
      {"snapshot/leaving_the_key_wait", leaving_the_key_wait},
      {"snapshot/longest_key_wait", longest_key_wait},
      {"snapshot/tick_every_step", tick_every_step},
  };
  int n = 0;
  // The running number becomes the argument that load reads, and the builder is passed to it as a
  // function, so it runs only when the benchmark does.
  for (const auto& l : loads) {
    benchmark::RegisterBenchmark(l.name, load, l.forged)
        ->Arg(n++)
        ->Iterations(1)
        ->Repetitions(3)
        ->Unit(benchmark::kMillisecond);
  }
}

}  // namespace bench
