/*
 * Turns poll points into clip frames: the clock tells how many retraces a point shows, and the
 * screens are painted once and added that many times.
 */
#include "host/video/clip_recorder.h"

namespace host {

void check_clip_settings(const ClipSettings& settings) {
  check_clip_path(settings.path);
  check_clip_size(settings.frame_size());
}

ClipRecorder::ClipRecorder(const ClipSettings& settings)
    : writer_(settings.path, settings.frame_size(), settings.lossless),
      picture_(settings.screens, settings.frame_size(), settings.phosphor) {}

void ClipRecorder::at_poll_point(const pc::Pc& pc, pc::PollPoint point) {
  Retraces shown = retraces_.at_poll_point(point);
  // Returning before paint keeps `changed` relative to the last picture added.
  if (shown.count() == 0) return;
  copy_screens(pc, screens_);
  bool changed = picture_.paint(screens_);
  ClipFrame frame = picture_.frame();
  writer_.add(frame.pixels, frame.size, changed, shown.count());
}

}  // namespace host
