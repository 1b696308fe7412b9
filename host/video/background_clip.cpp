/*
 * One mutex guards the queue between the two threads: at_poll_point() pushes copies of the
 * screens, and work() pops them in order, then paints and encodes them outside the lock. A filled
 * trouble_ stops the intake, but finish() throws for failure_, which falling behind does not set.
 * The worker alone uses the writer and the picture until it is joined.
 */
#include "host/video/background_clip.h"

namespace host {

// worker_ is declared last, so its thread starts when the members work() uses are built.
BackgroundClip::BackgroundClip(const ClipSettings& settings)
    : writer_(settings.path, settings.frame_size(), settings.lossless),
      picture_(settings.screens, settings.frame_size(), settings.phosphor),
      worker_([this] { work(); }) {}

BackgroundClip::~BackgroundClip() {
  if (!worker_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
    abandoned_ = true;
  }
  given_.notify_one();
  worker_.join();
}

void BackgroundClip::at_poll_point(const pc::Pc& pc, pc::PollPoint point) {
  Retraces shown = retraces_.at_poll_point(point);
  if (shown.count() == 0) return;
  auto screens = std::make_unique<ScreenCopy>();
  copy_screens(pc, *screens);
  {
    std::lock_guard lock(mutex_);
    if (!trouble_.empty()) return;
    if (waiting_.size() >= kMostWaiting) {
      trouble_ = "the encoder fell behind; the clip ends at retrace " + std::to_string(shown.first);
      return;
    }
    waiting_.push_back({std::move(screens), shown.count()});
  }
  given_.notify_one();
}

std::string BackgroundClip::trouble() const {
  std::lock_guard lock(mutex_);
  return trouble_;
}

void BackgroundClip::work() {
  for (;;) {
    Pictures next;
    {
      std::unique_lock lock(mutex_);
      given_.wait(lock, [this] { return ending_ || !waiting_.empty(); });
      // Ending alone still drains the queue: with 3 pictures left at finish(), the worker goes on
      // through those 3 and leaves when it finds none. The destructor's abandoned_ drops them.
      if (abandoned_ || waiting_.empty()) return;
      next = std::move(waiting_.front());
      waiting_.pop_front();
    }
    try {
      bool changed = picture_.paint(*next.screens);
      ClipFrame frame = picture_.frame();
      writer_.add(frame.pixels, frame.size, changed, next.retraces);
    } catch (const ClipError& e) {
      std::lock_guard lock(mutex_);
      failure_ = e.what();
      trouble_ = e.what();
      waiting_.clear();
      return;
    }
  }
}

std::int64_t BackgroundClip::finish() {
  {
    std::lock_guard lock(mutex_);
    ending_ = true;
  }
  given_.notify_one();
  worker_.join();
  if (!failure_.empty()) throw ClipError(failure_);
  writer_.finish();
  return writer_.frames();
}

}  // namespace host
