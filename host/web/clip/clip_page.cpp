#include "host/web/clip/clip_page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "host/common/input/key_code.h"
#include "host/common/runs/checkpoints.h"
#include "host/common/runs/recording.h"
#include "host/common/runs/script_steps.h"
#include "host/common/runs/snapshot_load.h"
#include "host/common/screens/smooth_picture.h"
#include "host/common/time/retraces.h"
#include "host/common/screens/clip_picture.h"
#include "host/web/page.h"
#include "host/web/page_files.h"
#include "pc/fault.h"
#include "pc/scan_codes.h"

namespace host::web {

namespace {

// Where the worker's script puts the job's files (site/clip_worker.js).
constexpr const char* kClipRecording = "/clip-recording.txt";
constexpr const char* kClipStart = "/clip-start.snap";

// clang-format off
// Waits for the job; its files are then in place. Bit 0: it starts from a snapshot; bit 1: the
// last 30 seconds only. The frame's size goes to size.
EM_ASYNC_JS(int, js_clip_job, (int* size), {
  const job = await zorbanClip.job();
  HEAP32[size >> 2] = job.width;
  HEAP32[(size >> 2) + 1] = job.height;
  return (job.snapshot ? 1 : 0) | (job.last ? 2 : 0);
});

// The picture (null: the last one again) for `count` retraces; 0 once the encoder has failed.
EM_ASYNC_JS(int, js_clip_frames, (const std::uint32_t* pixels, int bytes, double count), {
  return await zorbanClip.frames(pixels ? HEAPU8.subarray(pixels, pixels + bytes) : null, count)
      ? 1 : 0;
});

// How far play `pass` of `passes` is.
EM_JS(void, js_clip_progress, (int pass, int passes, int percent), {
  zorbanClip.progress(pass, passes, percent);
});

EM_ASYNC_JS(void, js_clip_finish, (), {
  await zorbanClip.finish();
});

EM_JS(void, js_clip_failed, (const char* message), {
  zorbanClip.failed(UTF8ToString(message));
});
// clang-format on

struct EncoderFailed {};

// The most a clip of the page holds: five minutes, which the page keeps in memory until it is
// saved (about 600 MB at the encoder's rate).
constexpr std::int64_t kMostClipRetraces =
    5 * 60 * std::int64_t{kRetraceRate.per} / kRetraceRate.seconds;

struct ClipJob {
  Script script;
  std::optional<Snapshot> resume;
  std::optional<std::uint32_t> last_step;
  std::uint32_t progress_end = 0;  // the last step, or the first Escape
  bool last_seconds = false;
  Size size;
};

ClipJob read_clip_job() {
  int size[2];
  int flags = js_clip_job(size);
  ClipJob job{.script = load_script(kClipRecording)};
  if (flags & 1) job.resume = load_snapshot(kClipStart, kDataDir);
  if (std::optional<std::string> warning =
          check_recording_start(job.script, "the recording", job.resume)) {
    std::fprintf(stderr, "zorban: %s\n", warning->c_str());
  }
  std::uint32_t first = job.resume ? job.resume->step : 0;
  job.last_step = job.script.end_step();
  if (!run_can_end(job.last_step, job.script, first)) {
    throw std::runtime_error("the recording has no end: neither an end line nor an Escape");
  }
  job.progress_end =
      job.last_step
          ? *job.last_step
          : job.script.first_press(KeyCode{false, pc::scan::kEscape}, first).value_or(first);
  job.last_seconds = (flags & 2) != 0;
  job.size = {size[0], size[1]};
  return job;
}

using EachStep = std::function<void(const pc::Pc&, pc::PollPoint, std::uint32_t step)>;

// Plays the recording as the headless host does, each of its steps to `each` first.
class ClipPageHost : public pc::Host {
 public:
  ClipPageHost(const ClipJob& job, zorban::ProgramMemory& memory, EachStep each)
      : job_(job),
        memory_(memory),
        each_(std::move(each)),
        session_({.resume = job.resume,
                  .keep_history = job.script.travels(),
                  .history_budget_bytes = kHistoryBudgetBytes,
                  .checked = job.script.checkpoints()}) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    if (!session_.begin_step(pc, &memory_, point)) return;
    each_(pc, point, session_.step());
    play_script_step(pc, session_, job_.script, job_.last_step);
  }
  std::uint32_t step() const { return session_.step(); }

 private:
  const ClipJob& job_;
  zorban::ProgramMemory& memory_;
  EachStep each_;
  Session session_;
};

// One play of the recording, its progress as play `pass` of `passes`; throws ReplayDiverged
// where it went another way.
void play_recording(const ClipJob& job, int pass, int passes, const EachStep& each) {
  pc::Pc pc;
  pc.dos.set_directory(kDataDir);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  int percent_told = -1;
  std::uint32_t first = job.resume ? job.resume->step : 0;
  ClipPageHost host(job, *memory, [&](const pc::Pc& pc, pc::PollPoint point, std::uint32_t step) {
    each(pc, point, step);
    std::uint32_t span = std::max(job.progress_end, first + 1) - first;
    int percent =
        int(std::min<std::uint64_t>(100, std::uint64_t(step - std::min(step, first)) * 100 / span));
    if (percent == percent_told) return;
    percent_told = percent;
    js_clip_progress(pass, passes, percent);
  });
  run_to_last_step(pc, host, *memory);
  bool reached_last_step = job.last_step && host.step() == *job.last_step;
  check_run_end(job.script.checkpoints(), reached_last_step ? host.step() : host.step() + 1,
                !reached_last_step, pc, *memory);
}

// The retraces from `from` on, each poll point's picture for those it shows.
class ClipFrames {
 public:
  ClipFrames(Size size, std::int64_t from)
      : from_(from),
        picture_(ClipScreens::game, size, kDefaultPhosphor),
        enlarged_(picture_.frame().size, size),
        pixels_(std::size_t(size.w) * size.h) {}
  void at_poll_point(const pc::Pc& pc, pc::PollPoint point) {
    Retraces shown = retraces_.at_poll_point(point);
    std::int64_t first = std::max(shown.first, from_);
    if (shown.end <= first) return;
    copy_screens(pc, screens_);
    bool changed = picture_.paint(screens_) || !painted_;
    painted_ = true;
    // The browser's encoder enlarges smoothly: the picture goes to it at the clip's size.
    if (changed)
      enlarged_.scale(picture_.frame().pixels, pixels_.data(), enlarged_.destination().w);
    std::span<const std::uint32_t> pixels = pixels_;
    if (!js_clip_frames(changed ? pixels.data() : nullptr, int(pixels.size_bytes()),
                        double(shown.end - first))) {
      throw EncoderFailed{};
    }
  }

 private:
  std::int64_t from_;
  bool painted_ = false;
  RetraceClock retraces_;
  ScreenCopy screens_;
  ClipPicture picture_;
  SmoothPicture enlarged_;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace

int run_clip_page() {
  try {
    ClipJob job = read_clip_job();
    std::int64_t from = 0;
    // A step shows at most one retrace: a run of fewer steps than the most is short enough.
    std::uint32_t first = job.resume ? job.resume->step : 0;
    bool may_be_long = job.progress_end - std::min(job.progress_end, first) >= kMostClipRetraces;
    int passes = job.last_seconds || may_be_long ? 2 : 1;
    if (passes == 2) {
      RetraceClock retraces;
      play_recording(job, 1, passes, [&](const pc::Pc&, pc::PollPoint point, std::uint32_t) {
        retraces.at_poll_point(point);
      });
      if (job.last_seconds) {
        from = std::max<std::int64_t>(0, retraces.retraces() - kPastRetraces);
      } else if (retraces.retraces() > kMostClipRetraces) {
        throw std::runtime_error(
            "the session is longer than 5 minutes, the most a clip of the page holds (Save "
            "recording, then zorban-headless --script FILE --video CLIP makes any)");
      }
    }
    ClipFrames frames(job.size, from);
    play_recording(job, passes, passes, [&](const pc::Pc& pc, pc::PollPoint point, std::uint32_t) {
      frames.at_poll_point(pc, point);
    });
    js_clip_finish();
    return 0;
  } catch (const EncoderFailed&) {
    return 1;
  } catch (const pc::ProgramFault& fault) {
    js_clip_failed(fault.what());
  } catch (const std::exception& e) {
    js_clip_failed(e.what());
  }
  return 1;
}

}  // namespace host::web
