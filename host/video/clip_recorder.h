#pragma once
// A run's screens as a clip: at each poll point, the picture of the screens as they stand for
// each retrace that shows them (retraces.h), so the clip holds one frame a retrace of the run.

#include <cstdint>
#include <optional>
#include <string>

#include "host/common/screens/text_screen.h"
#include "host/common/time/retraces.h"
#include "host/common/screens/clip_picture.h"
#include "host/video/clip_writer.h"
#include "pc/pc.h"

namespace host {

struct ClipSettings {
  std::string path;  // empty: no clip
  ClipScreens screens = ClipScreens::game;
  std::optional<Size> size{};  // none: default_clip_size(screens)
  bool lossless = false;
  Phosphor phosphor = kDefaultPhosphor;  // the text screen's

  Size frame_size() const { return size ? *size : default_clip_size(screens); }
};

// Throws ClipError, before a run, when the clip cannot be made as set.
void check_clip_settings(const ClipSettings& settings);

class ClipRecorder {
 public:
  explicit ClipRecorder(const ClipSettings& settings);

  void at_poll_point(const pc::Pc& pc, pc::PollPoint point);
  std::int64_t frames() const { return writer_.frames(); }
  void finish() { writer_.finish(); }

 private:
  // The writer first: it checks the settings before the picture takes its memory.
  ClipWriter writer_;
  RetraceClock retraces_;
  ScreenCopy screens_;
  ClipPicture picture_;
};

}  // namespace host
