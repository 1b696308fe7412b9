// zorban_soak: the program driven by seeded random users, its invariants checked at every
// frame; then runs that end with Escape at a random step, each checked for a clean exit. A
// failure prints the seed and the step and writes the run's input as a headless script.

#include <CLI/CLI.hpp>
#include <algorithm>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "host/common/runs/script.h"

#include "tests/soak/random_user.h"
#include "tests/soak/soak.h"

namespace {

// With no options given, the defaults run one seed for 20000 steps and neither replays nor escape
// runs. soak_runs and escape_runs both count upwards from seed.
struct Options {
  std::vector<std::string> replays;
  std::uint32_t seed = 1;
  std::uint32_t seeds = 1;
  std::uint32_t steps = 20000;
  std::uint32_t escape_runs = 0;
  std::uint32_t escape_within = 3000;
  std::string dir = ZORBAN_DATA_DIR;
  std::string failure_dir = ".";
};

// A headless script as input: its lines by step, and the step after its last.
struct Replay {
  // A multimap keeps lines of equal step in the order they were inserted, so several inputs at one
  // step go out as the script lists them.
  std::multimap<std::uint32_t, std::string> lines;
  std::uint32_t end = 0;
};

// Only the validation of load_script is used; the lines are then read again as text, because an
// input source hands out text lines. A line "12 press F12" gives step 12, text "press F12" and an
// end of at least 13.
Replay read_replay(const std::string& path) {
  host::load_script(path);  // a bad script is refused before anything runs
  Replay r;
  std::ifstream in(path);
  for (std::string line; std::getline(in, line);) {
    std::istringstream words(line.substr(0, line.find('#')));
    std::uint32_t step;
    std::string rest;
    // Blank and comment-only lines fail at the number, and a step with nothing after it fails at
    // getline; both are skipped.
    if (!(words >> step) || !std::getline(words >> std::ws, rest)) continue;
    r.lines.emplace(step, rest);
    r.end = std::max(r.end, step + 1);
  }
  return r;
}

// std::function needs a copyable callable, so the user sits behind a shared_ptr and copies of the
// source share the same user. The step number is ignored.
soak::InputSource random_user(std::uint32_t seed) {
  auto user = std::make_shared<soak::RandomUser>(seed);
  return [user](std::uint32_t) { return user->step(); };
}

// Writes the failing run's input and says how to replay it.
int report_failure(const Options& o, std::uint32_t seed, const soak::RunReport& r,
                   std::uint32_t step, const std::string& what) {
  std::string path = o.failure_dir + "/soak_seed_" + std::to_string(seed) + ".txt";
  // The temporary stream closes at the end of this statement, so the file is written out before
  // the replay command is printed. The heading starts with '#', which read_replay strips, so the
  // file also serves for --replay.
  std::ofstream(path) << "# zorban_soak --seed " << seed << ": " << what << " at step " << step
                      << "\n"
                      << r.script;
  std::printf("FAILED: seed %u, step %u: %s\n", seed, step, what.c_str());
  std::printf("replay: zorban --headless --script %s --steps %u --dump-state state.json\n",
              path.c_str(), step);
  return 1;
}

void print_tally(std::uint32_t seed, std::uint32_t steps, const soak::Tally& t) {
  std::printf("seed %u: %u steps, %llu frames, %llu in edit mode (", seed, steps,
              (unsigned long long)t.frames, (unsigned long long)t.edit_frames);
  const char* separator = "";
  for (const auto& [name, frames] : t.dialog_frames) {
    std::printf("%s%s %llu", separator, name.c_str(), (unsigned long long)frames);
    separator = ", ";
  }
  std::printf(
      "), %llu key-wait steps, up to %u objects (%llu frames adding, %llu removing), "
      "arena down to %u free bytes\n",
      (unsigned long long)t.key_wait_steps, t.most_objects, (unsigned long long)t.objects_created,
      (unsigned long long)t.objects_deleted, t.least_free_bytes);
}

// Each script, with the invariants checked at every frame, for 100 steps past its last line.
int replays(const Options& o) {
  for (const std::string& path : o.replays) {
    Replay replay = read_replay(path);
    soak::InputSource input = [&replay](std::uint32_t step) {
      std::vector<std::string> now;
      for (auto [it, end] = replay.lines.equal_range(step); it != end; ++it) {
        now.push_back(it->second);
      }
      return now;
    };
    // A last line at step 40 gives an end of 41 and a run to step 141.
    soak::RunReport r = soak::run({input, replay.end + 100, o.dir});
    if (r.failure) {
      std::printf("FAILED: %s, step %u: %s\n", path.c_str(), r.failure->step,
                  r.failure->what.c_str());
      return 1;
    }
    // A replayed script may end the program, for instance with Escape, so here only an unclean end
    // is a failure.
    if (r.end && soak::unclean(*r.end)) {
      std::printf("FAILED: %s: %s\n", path.c_str(), soak::unclean(*r.end)->c_str());
      return 1;
    }
    std::printf("replayed %s: %u steps\n", path.c_str(), replay.end + 100);
  }
  return 0;
}

int soak_runs(const Options& o) {
  for (std::uint32_t seed = o.seed; seed < o.seed + o.seeds; ++seed) {
    soak::RunReport r = soak::run({random_user(seed), o.steps, o.dir});
    if (r.failure) return report_failure(o, seed, r, r.failure->step, r.failure->what);
    // These users are not expected to end the program, so even a clean end fails the seed.
    if (r.end) return report_failure(o, seed, r, r.end->step, "the program ended by itself");
    print_tally(seed, o.steps, r.tally);
  }
  return 0;
}

int escape_runs(const Options& o) {
  std::map<std::string, int> places;
  for (std::uint32_t run = 0; run < o.escape_runs; ++run) {
    std::uint32_t seed = o.seed + run;
    // Spreads neighbouring seeds over the range while keeping each repeatable: the product wraps
    // at 32 bits, loses its low 8 bits and is reduced below escape_within. With the default 3000,
    // seed 1 gives step 889 and seed 2 step 563.
    std::uint32_t escape_at = (seed * 2654435761u >> 8) % o.escape_within;
    auto user = std::make_shared<soak::RandomUser>(seed);
    soak::InputSource input = [user, escape_at](std::uint32_t step) {
      auto lines = user->step();
      if (step == escape_at) lines.push_back("press Esc");
      return lines;
    };
    // The limit lies two steps past escape_at, so the step that carries Escape is reached; if the
    // program still runs at the limit, r.end is empty and the run fails.
    soak::RunReport r = soak::run({input, escape_at + 2, o.dir});
    if (r.failure) return report_failure(o, seed, r, r.failure->step, r.failure->what);
    if (!r.end) return report_failure(o, seed, r, escape_at, "Escape did not end the program");
    if (auto wrong = soak::unclean(*r.end)) return report_failure(o, seed, r, escape_at, *wrong);
    bool waiting = r.end->point == pc::PollPoint::key_wait;
    ++places[(waiting ? "a key wait in " : "") + r.end->where];
  }
  if (o.escape_runs) {
    std::printf("escape: %u runs, every one clean:", o.escape_runs);
    for (const auto& [place, n] : places) std::printf(" %s %d;", place.c_str(), n);
    std::printf("\n");
  }
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  Options o;
  CLI::App app{"The program under seeded random users, its invariants checked at every frame"};
  app.add_option("--seed", o.seed, "the first seed")->capture_default_str();
  app.add_option("--seeds", o.seeds, "how many seeds, from the first on")->capture_default_str();
  app.add_option("--steps", o.steps, "steps (poll points) per seed")->capture_default_str();
  app.add_option("--escape-runs", o.escape_runs, "runs that end with Escape at a random step")
      ->capture_default_str();
  // The value is a divisor in escape_runs, so zero must be refused.
  app.add_option("--escape-within", o.escape_within, "Escape comes before this step")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  app.add_option("--dir", o.dir, "the emulated DOS's current directory (the game's data files)")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  app.add_option("--failure-dir", o.failure_dir, "where a failing run's script is written")
      ->check(CLI::ExistingDirectory)
      ->capture_default_str();
  app.add_option("--replay", o.replays, "headless scripts to run first, with the same checks")
      ->check(CLI::ExistingFile);
  CLI11_PARSE(app, argc, argv);
  // Replays come first, and the first stage with a nonzero status ends the program. A bad script
  // gives 2, a failed check 1.
  try {
    if (int status = replays(o)) return status;
  } catch (const host::ScriptError& e) {
    std::fprintf(stderr, "%s\n", e.what());
    return 2;
  }
  if (int status = soak_runs(o)) return status;
  return escape_runs(o);
}
