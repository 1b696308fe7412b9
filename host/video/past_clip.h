#pragma once
// A clip of the last seconds of a session, made again from its history (history.h) while the
// session goes on. The session's thread notes the retraces each step showed (RecentSteps) and,
// at the key, takes what the stretch needs from the history (past_stretch); a worker thread
// then replays it on a PC and program memory of its own, over its own copy of the data folder
// (the replay writes no file of the user's), and hands each retrace to the clip as
// ClipRecorder does. At a travel's step the replay resumes the machine travelled to, as the
// session did, so the clip shows what the session showed.

#include <atomic>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "host/common/runs/history.h"
#include "host/common/time/retraces.h"
#include "host/video/clip_recorder.h"

namespace host {

// The first step of the last kPastRetraces retraces shown, as the session's steps go.
class RecentSteps {
 public:
  // At each poll point the session shows; a step not after the last begins a new count (a
  // new run of the session).
  void at_poll_point(std::uint32_t step, pc::PollPoint point);
  // None before the first poll point; the first step noted when fewer retraces were shown.
  std::optional<std::uint32_t> first_step() const;

 private:
  struct Shown {
    std::uint32_t step;
    std::int64_t first_retrace;
  };
  RetraceClock retraces_;
  std::deque<Shown> shown_;
};

// The steps from..to of a session: the machine at from, the machine travelled to at each
// travel's step after it, and the input given at from .. to - 1. The clip shows every step,
// to's too, before its input.
struct PastStretch {
  std::uint32_t from = 0;
  std::uint32_t to = 0;
  std::vector<Recipe> machines;
  std::vector<TimedInput> input;
};

// The stretch from a step (none, or one the history no longer holds: its first) to the
// present step.
PastStretch past_stretch(const History& history, std::optional<std::uint32_t> from,
                         std::uint32_t present);

class PastClip {
 public:
  // Throws ClipError when the clip cannot start, the data folder's copy included.
  PastClip(const ClipSettings& settings, PastStretch stretch, const std::string& directory);
  // Unfinished, the replay stops and the clip's file is removed.
  ~PastClip();
  PastClip(const PastClip&) = delete;
  PastClip& operator=(const PastClip&) = delete;

  // The part of the stretch replayed, 0 to 1, and whether the replay is over.
  double done() const;
  bool replayed() const { return replayed_; }
  // Waits for the replay, then finishes the file; the frames. Throws ClipError when the
  // encoder failed.
  std::int64_t finish();

 private:
  void work();

  ClipRecorder recorder_;
  PastStretch stretch_;
  std::filesystem::path directory_;
  std::atomic<std::uint32_t> steps_done_{0};
  std::atomic<bool> abandoned_{false};
  std::atomic<bool> replayed_{false};
  std::string failure_;
  std::thread worker_;
};

}  // namespace host
