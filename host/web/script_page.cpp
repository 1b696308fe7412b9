#include "host/web/script_page.h"

#include <charconv>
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

constexpr int kBadUsage = 2;
// The browser gets a turn this often, so a long run leaves the page alive.
constexpr std::uint32_t kStepsBetweenYields = 2000;

struct UsageError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

std::optional<std::uint32_t> steps_of(const std::optional<std::string>& text) {
  if (!text) return std::nullopt;
  std::uint32_t steps = 0;
  auto [end, error] = std::from_chars(text->data(), text->data() + text->size(), steps);
  if (text->empty() || error != std::errc() || end != text->data() + text->size()) {
    throw UsageError("bad steps '" + *text + "' (a number of poll points)");
  }
  return steps;
}

Script fetch_script(const std::string& url) {
  std::optional<std::string> text = fetch_file(url);
  if (!text) throw ScriptError(url + ": cannot open the script");
  std::istringstream in(*text);
  return parse_script(in, url);
}

class ScriptPageHost : public pc::Host {
 public:
  ScriptPageHost(Script script, std::optional<std::uint32_t> last_step)
      : script_(std::move(script)), last_step_(last_step) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    if (!session_.begin_step(pc, nullptr, point)) return;
    if (session_.step() % kStepsBetweenYields == kStepsBetweenYields - 1) yield_to_browser(0);
    play_script_step(pc, session_, script_, last_step_);
  }
  std::uint32_t step() const { return session_.step(); }

 private:
  Script script_;
  std::optional<std::uint32_t> last_step_;
  Session session_{{}};
};

}  // namespace

int run_script_page(const std::string& script_url, const std::optional<std::string>& steps) {
  std::optional<std::uint32_t> last_step;
  Script script;
  try {
    last_step = steps_of(steps);
    script = fetch_script(script_url);
    if (!last_step) last_step = script.end_step();
    if (!run_can_end(last_step, script)) throw UsageError(kRunNeverEnds);
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "zorban: %s\n", e.what());
    show_error(e.what());
    return kBadUsage;
  }
  load_page_files();
  pc::Pc pc;
  pc.dos.set_directory(kDataDir);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  ScriptPageHost host(std::move(script), last_step);
  int status = run_to_last_step(pc, host, *memory);
  PageScreens().present(pc);
  set_title(frame_crc_line(host.step(), pc));
  return status;
}

}  // namespace host::web
