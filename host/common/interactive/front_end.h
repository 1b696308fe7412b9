#pragma once
// What a front end that a user sits at (the window, the page) does for the session core: its
// pictures, its waits and its events. Everything else of a poll point is the core's.

#include <chrono>

#include "host/common/interactive/host_keys.h"
#include "host/common/interactive/snapshot_picker.h"
#include "host/common/interactive/status_strip.h"
#include "host/common/interactive/title.h"
#include "host/common/screens/pixel_format.h"
#include "host/common/time/clock.h"
#include "pc/pc.h"

namespace host {

class FrontEnd {
 public:
  virtual ~FrontEnd() = default;

  // A frame was shown: paints the screens that changed and presents them; the next frame is
  // due at `next_frame`.
  virtual void show_frame(const pc::Pc& pc, Clock::time_point next_frame) = 0;
  // Paints and presents what changed since the last present, if anything.
  virtual void repaint(const pc::Pc& pc) = 0;
  virtual Clock::time_point last_present() const = 0;

  // Waits until `deadline`, or until the core closes, handing the core its events meanwhile.
  virtual void wait_until(Clock::time_point deadline) = 0;
  // A pass of a wait for a key's release, the PC as it stands: a short sleep, or the browser's
  // turn.
  virtual void key_wait_turn(const pc::Pc& pc) = 0;
  // While the PC is held: waits up to `timeout` for events, handing them to the core.
  virtual void wait_for_events(std::chrono::milliseconds timeout) = 0;
  // Hands the core every event that is waiting.
  virtual void take_events() = 0;

  // The host keys the front end carries out itself (full screen, screenshots), and whether it
  // carries out this one.
  virtual void run_host_action(HostAction action, const pc::Pc& pc) = 0;
  virtual bool carries_out(HostAction action) const = 0;
  // What the user sees of the session besides the screens.
  virtual bool shows_text() const = 0;
  // Whether the user's hands are on a touch screen, whose buttons stand for the host's keys.
  virtual bool by_touch() const { return false; }
  virtual void show_pointer(bool hidden) = 0;
  virtual void show_title(const TitleState& state) = 0;
  // The status strip changed; shown at once, also while the PC is held.
  virtual void show_strip(const Strip& strip) = 0;
  // The snapshot picker opened or changed (shown at once, over the screens), or closed (null).
  // Only a front end whose shelf offers choices (snapshot_shelf.h) is given one.
  virtual void show_picker(const SnapshotPicker*) {}
  // The pixels of the pictures it is given (the picker's thumbnails).
  virtual PixelFormat pixel_format() const { return kArgb8888; }
};

}  // namespace host
