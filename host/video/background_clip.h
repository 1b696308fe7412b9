#pragma once
// A clip made while a session goes on: at each poll point the session's thread counts the
// retraces that show the screens (retraces.h) and, for those, hands a copy of the screens to a
// worker thread that paints and encodes them, so the session's frame never waits on the
// encoder. Should the encoder fall behind by more than kMostWaiting pictures, the clip takes no
// more and is finished with what it has, rather than take memory without end.

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

#include "host/common/time/retraces.h"
#include "host/common/screens/clip_picture.h"
#include "host/video/clip_recorder.h"
#include "host/video/clip_writer.h"
#include "pc/pc.h"

namespace host {

class BackgroundClip {
 public:
  // Ten seconds of pictures, 48 MB.
  static constexpr std::size_t kMostWaiting = 701;

  // Throws ClipError when the clip cannot start.
  explicit BackgroundClip(const ClipSettings& settings);
  // Unfinished, the clip's file is removed.
  ~BackgroundClip();
  BackgroundClip(const BackgroundClip&) = delete;
  BackgroundClip& operator=(const BackgroundClip&) = delete;

  void at_poll_point(const pc::Pc& pc, pc::PollPoint point);
  // Why the clip stopped taking pictures (the encoder failed or fell behind); empty while it
  // takes them.
  std::string trouble() const;
  // Waits for the worker to encode what it was given, then finishes the file; the frames.
  // Throws ClipError when the encoder failed.
  std::int64_t finish();

 private:
  struct Pictures {
    std::unique_ptr<ScreenCopy> screens;
    std::int64_t retraces;
  };
  void work();

  ClipWriter writer_;
  ClipPicture picture_;
  RetraceClock retraces_;
  mutable std::mutex mutex_;
  std::condition_variable given_;
  std::deque<Pictures> waiting_;
  bool ending_ = false;
  bool abandoned_ = false;
  std::string trouble_;
  std::string failure_;
  std::thread worker_;
};

}  // namespace host
