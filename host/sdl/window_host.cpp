/*
 * Connects the session core to SDL: frames go from the machine through pixel buffers into the
 * screens' textures, and SDL events go the other way into the core. Taking a picture and
 * presenting it are separate steps, joined by `frame_waiting_`, so a frame held back for vsync is
 * not lost. Poll points reach the clips through `show_frame` and `key_wait_turn`, whether or not
 * anything is presented. The core calls back to show the strip, picker, title and pointer, and the
 * mouse code uses the timeline and picker those calls left behind.
 */
#include "host/sdl/window_host.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "host/common/files/write_file.h"
#include "host/common/interactive/picker_picture.h"
#include "host/common/interactive/strip_picture.h"
#include "host/common/screens/layout.h"
#include "host/common/time/pacer.h"
#include "host/common/time/retraces.h"
#include "host/sdl/screenshot.h"

namespace host::sdl {

namespace {

// SDL's physical key codes are USB HID usages, the key table's own names for the keys.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_KP_ENTER == 0x58 &&
              SDL_SCANCODE_NONUSBACKSLASH == 0x64 && SDL_SCANCODE_MUTE == 0x7F &&
              SDL_SCANCODE_INTERNATIONAL3 == 0x89 && SDL_SCANCODE_RGUI == 0xE7);

// The bits are the core's: 1 for left, 2 for right. Another button gives 0, so its press or
// release reaches the core as a mere movement.
std::uint8_t button_bit(std::uint8_t sdl_button) {
  if (sdl_button == SDL_BUTTON_LEFT) return 1;
  if (sdl_button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

// The keys SDL has down: as the window gets the focus, those held from before it.
std::vector<int> keys_down() {
  int count = 0;
  const Uint8* state = SDL_GetKeyboardState(&count);
  std::vector<int> usages;
  for (int usage = 0; usage < count; ++usage) {
    if (state[usage]) usages.push_back(usage);
  }
  return usages;
}

// Finishes the clip: the words for it saved, or for why it could not be.
template <class Clip>
std::string finish_clip_file(Clip& clip, const std::string& path) {
  // `finish` may throw, and this function also runs from the destructor, so a `ClipError` becomes
  // words here rather than passing on.
  try {
    std::int64_t frames = clip.finish();
    char seconds[32];
    std::snprintf(seconds, sizeof seconds, "%.1f", double(frames) / kVgaFramesPerSecond);
    return "clip saved: " + path + " (" + seconds + " s)";
  } catch (const ClipError& e) {
    return std::string("no clip: ") + e.what();
  }
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, const ConsoleFont& font, Screens& screens,
                       zorban::ProgramMemory& memory, SessionCore::Config session)
    : options_(options),
      font_(font),
      screens_(screens),
      core_(std::move(session), *this, memory),
      last_present_(Clock::now()),
      schedule_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(screens.refresh_period_seconds()))),
      game_pixels_(kGameScreen.w * kGameScreen.h) {
  // The buffers are sized once from the font, which the host holds by reference, so the font must
  // outlive the host and keep its size.
  Size text = text_screen_size(font);
  text_pixels_.resize(std::size_t(text.w) * text.h);
  Size strip = strip_picture_size(font);
  strip_pixels_.resize(std::size_t(strip.w) * strip.h);
  Size picker = picker_picture_size(font);
  picker_pixels_.resize(std::size_t(picker.w) * picker.h);
  SDL_StopTextInput();
}

void WindowHost::show_frame(const pc::Pc& pc, Clock::time_point next_frame) {
  // Before the early returns, so a frame that is unchanged or held back still counts for the
  // clips.
  clips_at_poll_point(pc, pc::PollPoint::frame_shown);
  // An unchanged page must still be presented when an earlier change was held back.
  if (!take_screens(pc) && !frame_waiting_) return;
  if (options_.vsync && !schedule_.presents(next_frame)) {
    frame_waiting_ = true;
    return;
  }
  present();
  schedule_.presented(last_present_);
}

void WindowHost::repaint(const pc::Pc& pc) {
  // Does not ask the schedule, so with vsync a waiting frame goes out at once.
  if (take_screens(pc) || frame_waiting_) present();
}

bool WindowHost::take_screens(const pc::Pc& pc) {
  bool changed = false;
  auto screen = pc.vga.shown_screen();
  // The generation catches a palette change that leaves the page's bytes alone. `game_taken_`
  // forces the first painting, when the zeroed copy could equal a blank page.
  if (!game_taken_ || dac_generation_ != pc.dac.generation() ||
      !std::equal(screen.begin(), screen.end(), game_shown_.begin())) {
    std::copy(screen.begin(), screen.end(), game_shown_.begin());
    dac_generation_ = pc.dac.generation();
    paint_game_screen(screen, colours_.colours(pc.dac),
                      std::span<std::uint32_t, 64000>(game_pixels_.data(), 64000));
    screens_.update_game(game_pixels_);
    game_taken_ = changed = true;
  }
  // While the text screen is not shown its copy stays old, so the comparison finds the changes
  // once it is shown again.
  if (!screens_.shows_text()) return changed;
  auto text = pc.text.bytes();
  if (!text_painted_ || !std::equal(text.begin(), text.end(), text_shown_.begin())) {
    std::copy(text.begin(), text.end(), text_shown_.begin());
    paint_text_screen(pc.text, font_, options_.phosphor, kArgb8888, text_pixels_);
    screens_.update_text(text_pixels_);
    text_painted_ = changed = true;
  }
  return changed;
}

void WindowHost::present() {
  screens_.present();
  // Read after presenting, so with vsync the time includes the wait for the display. The waiting
  // flag is cleared here because the strip, the picker and window events present too, and the
  // textures already hold the frame held back.
  last_present_ = Clock::now();
  frame_waiting_ = false;
}

void WindowHost::wait_until(Clock::time_point deadline) {
  // Events are taken while waiting, so the window answers even at a low frame rate.
  while (!core_.closing()) {
    Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return;
    // SDL waits in whole milliseconds, so the remainder is slept. With 16.4 ms left, SDL waits up
    // to 16 and a later turn sleeps about 0.4; an event in between only makes the loop work out
    // what is left again.
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (ms == 0) {
      std::this_thread::sleep_for(left);
      return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(ms))) take_event(event);
  }
}

void WindowHost::key_wait_turn(const pc::Pc& pc) {
  clips_at_poll_point(pc, pc::PollPoint::key_wait);
  std::this_thread::sleep_for(kKeyWaitPass);
}

void WindowHost::wait_for_events(std::chrono::milliseconds timeout) {
  SDL_Event event;
  // Takes one event at most; others stay queued for the next look. The pads are reported even when
  // the time runs out.
  if (SDL_WaitEventTimeout(&event, int(timeout.count()))) take_event(event);
  core_.pads(pads_.state());
}

void WindowHost::take_events() {
  SDL_Event event;
  while (SDL_PollEvent(&event)) take_event(event);
  // Every look, so a change of the program's mode moves a held d-pad to its new keys.
  core_.pads(pads_.state());
}

void WindowHost::take_event(const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      core_.close();
      break;
    case SDL_WINDOWEVENT:
      take_window_event(event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      take_key(event.key);
      break;
    case SDL_MOUSEMOTION:
      take_mouse(event.motion.windowID, event.motion.x, event.motion.y, 0, 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
      take_mouse(event.button.windowID, event.button.x, event.button.y,
                 button_bit(event.button.button), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      take_mouse(event.button.windowID, event.button.x, event.button.y, 0,
                 button_bit(event.button.button));
      break;
    default:
      pads_.take_event(event);
      break;
  }
}

void WindowHost::take_window_event(const SDL_WindowEvent& event) {
  switch (event.event) {
    // SDL sends its own quit only as the last window closes, so this is what lets closing one of
    // several end the session.
    case SDL_WINDOWEVENT_CLOSE:
      core_.close();
      break;
    case SDL_WINDOWEVENT_FOCUS_GAINED:
      // Keys pressed while another window had the focus sent no key-down here, so the core is
      // given the whole set.
      core_.gain_focus(keys_down());
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      core_.lose_focus();
      break;
    case SDL_WINDOWEVENT_LEAVE:
      core_.pointer_left();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      core_.set_hidden(true);
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      core_.set_hidden(false);
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      // The textures still hold the last pictures, so redrawing needs neither the machine nor a
      // repaint.
      present();
      break;
    default:
      break;
  }
}

void WindowHost::take_key(const SDL_KeyboardEvent& key) {
  key_window_ = key.windowID;
  core_.key(key.keysym.scancode, key.type == SDL_KEYDOWN,
            {.ctrl = bool(key.keysym.mod & KMOD_CTRL),
             .alt = bool(key.keysym.mod & KMOD_ALT),
             .shift = bool(key.keysym.mod & KMOD_SHIFT)},
            key.repeat != 0);
}

void WindowHost::take_mouse(std::uint32_t window_id, int x, int y, std::uint8_t press,
                            std::uint8_t release) {
  // An open picker takes the pointer whole: neither the timeline nor the game sees it, and
  // releases are dropped. Off the picture there is no row.
  if (picker_) {
    Size picture = picker_picture_size(font_);
    std::optional<PicturePoint> at = screens_.picker_point(window_id, x, y, picture);
    std::optional<std::size_t> row =
        at ? picker_row_at(*picker_, font_, at->x, at->y) : std::nullopt;
    core_.picker_pointer(row, (press & 1) != 0);
    return;
  }
  // The left button down on the timeline drags it until it goes up; the game never sees it.
  Size strip = strip_picture_size(font_);
  std::optional<PicturePoint> on_strip = screens_.strip_point(window_id, x, y, strip);
  if ((press & 1) && on_strip && timeline_ && on_strip->y / font_.height == timeline_->line &&
      on_strip->x >= timeline_->from_column * kGlyphWidth) {
    dragging_timeline_ = true;
  }
  // `timeline_` is set all through a drag: the press checked it, and `show_strip` does not clear
  // it until the button is up.
  if (dragging_timeline_) {
    // Off the strip the timeline stays where it was last dragged, but letting go there still ends
    // the drag.
    if (on_strip) {
      int bar_from = timeline_->from_column * kGlyphWidth;
      // The pointer as a fraction of the bar, by its pixel's middle. With a strip 640 wide and the
      // bar from 240, x = 440 gives 200.5 / 400, about 0.501. Left of the bar the fraction is
      // negative and is passed on so.
      core_.drag_timeline((on_strip->x - bar_from + 0.5) / (strip.w - bar_from));
    }
    if (release & 1) {
      dragging_timeline_ = false;
      core_.let_go_of_timeline();
    }
    return;
  }
  core_.pointer(screens_.pointer(window_id, x, y), press, release);
}

void WindowHost::run_host_action(HostAction action, const pc::Pc& pc) {
  if (action == HostAction::fullscreen) screens_.toggle_fullscreen(key_window_);
  if (action == HostAction::screenshot) take_screenshot(pc);
  if (action == HostAction::clip) start_or_stop_clip();
  if (action == HostAction::past_clip) start_past_clip(pc);
}

WindowHost::~WindowHost() {
  // Here rather than in the members' own destruction, so that the clips are finished and their
  // outcome told.
  finish_clip(true);
  finish_past_clip(true);
}

std::optional<ClipSettings> WindowHost::new_clip_settings() {
  std::string folder = videos_folder(std::getenv("XDG_VIDEOS_DIR"), std::getenv("XDG_CONFIG_HOME"),
                                     std::getenv("HOME"));
  if (folder.empty()) {
    core_.warn("no clip: no videos folder (HOME is not set)");
    return std::nullopt;
  }
  // A clip being made is not in place under its name until it is finished.
  std::vector<std::string> in_use;
  // Both kinds of clip can be in the making at once, so each must avoid the other's name.
  if (clip_) in_use.push_back(clip_path_);
  if (past_clip_) in_use.push_back(past_clip_path_);
  return ClipSettings{.path = dated_name(folder, std::time(nullptr), ".mp4", in_use) + ".mp4",
                      .screens = screens_.shows_text() ? ClipScreens::both : ClipScreens::game,
                      .phosphor = options_.phosphor};
}

void WindowHost::tell_clip(const std::string& message, bool closing) {
  if (closing) {
    std::fprintf(stderr, "zorban: %s\n", message.c_str());
  } else {
    core_.tell(message);
  }
}

void WindowHost::start_or_stop_clip() {
  if (clip_) return finish_clip(false);
  std::optional<ClipSettings> settings = new_clip_settings();
  if (!settings) return;
  try {
    // The path and flag follow only once the clip exists; if making it throws, `clip_` stays null
    // and the next key press tries again.
    clip_ = std::make_unique<BackgroundClip>(*settings);
    clip_path_ = settings->path;
    clip_trouble_told_ = false;
    core_.tell("clip started (Ctrl+F9 ends it): " + clip_path_);
  } catch (const ClipError& e) {
    core_.warn(std::string("no clip: ") + e.what());
  }
}

// Closing, the window is going: the message goes to standard error.
void WindowHost::finish_clip(bool closing) {
  if (!clip_) return;
  // The words are made before the reset, as they come from finishing the clip itself.
  std::string message = finish_clip_file(*clip_, clip_path_);
  clip_.reset();
  tell_clip(message, closing);
}

void WindowHost::start_past_clip(const pc::Pc& pc) {
  // One at a time: asking again only repeats the progress last told.
  if (past_clip_) {
    return core_.tell("the last 30 s clip is being made (" +
                      std::to_string(past_clip_tenths_told_ * 10) + "%)");
  }
  std::optional<ClipSettings> settings = new_clip_settings();
  if (!settings) return;
  try {
    past_clip_ = std::make_unique<PastClip>(
        *settings, past_stretch(core_.history(), recent_steps_.first_step(), core_.step()),
        pc.dos.directory());
    past_clip_path_ = settings->path;
    past_clip_tenths_told_ = 0;
    core_.tell("making the last 30 s clip: " + past_clip_path_);
  } catch (const ClipError& e) {
    core_.warn(std::string("no clip: ") + e.what());
  }
}

void WindowHost::finish_past_clip(bool closing) {
  if (!past_clip_) return;
  // Finishing may have to wait for the rest of the replay, so standard error says why the program
  // has not ended yet.
  if (closing && !past_clip_->replayed()) {
    std::fprintf(stderr, "zorban: finishing the last 30 s clip\n");
  }
  std::string message = finish_clip_file(*past_clip_, past_clip_path_);
  past_clip_.reset();
  tell_clip(message, closing);
}

void WindowHost::clips_at_poll_point(const pc::Pc& pc, pc::PollPoint point) {
  // Recorded even with no clip under way, since `start_past_clip` needs the steps that came before
  // its key.
  recent_steps_.at_poll_point(core_.step(), point);
  if (past_clip_) {
    if (past_clip_->replayed()) {
      finish_past_clip(false);
    } else if (int tenths = int(past_clip_->done() * 10); tenths > past_clip_tenths_told_) {
      past_clip_tenths_told_ = tenths;
      core_.tell("making the last 30 s clip: " + std::to_string(tenths * 10) + "%");
    }
  }
  if (!clip_) return;
  clip_->at_poll_point(pc, point);
  // Trouble is told once a clip; `start_or_stop_clip` clears the flag for the next. The clip goes
  // on getting its poll points meanwhile.
  if (clip_trouble_told_) return;
  if (std::string trouble = clip_->trouble(); !trouble.empty()) {
    core_.warn("clip: " + trouble);
    clip_trouble_told_ = true;
  }
}

void WindowHost::take_screenshot(const pc::Pc& pc) {
  std::string folder = pictures_folder(std::getenv("XDG_PICTURES_DIR"),
                                       std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  try {
    // Thrown so that a lack of a folder and a failed save end in the same warning.
    if (folder.empty()) throw DumpError("no pictures folder (HOME is not set)");
    core_.tell("screenshot saved: " +
               save_screenshots(folder, std::time(nullptr), pc, font_, options_.phosphor));
  } catch (const DumpError& e) {
    core_.warn(std::string("no screenshot: ") + e.what());
  }
}

void WindowHost::show_pointer(bool hidden) {
  // True hides the pointer, despite the method's name.
  SDL_ShowCursor(hidden ? SDL_DISABLE : SDL_ENABLE);
}

void WindowHost::show_title(const TitleState& state) {
  screens_.set_title(session_title(state));
}

void WindowHost::show_strip(const Strip& strip) {
  // A drag under way keeps the place it began on.
  if (strip.timeline || !dragging_timeline_) timeline_ = strip.timeline;
  // The whole strip is painted and uploaded; the count of lines in use only tells a full-screen
  // view how much of it to lay over the panes.
  paint_strip(strip, font_, kArgb8888, strip_pixels_);
  screens_.update_strip(strip_pixels_, strip_lines_used(strip.lines));
  present();
}

void WindowHost::show_picker(const SnapshotPicker* picker) {
  // Borrowed, not copied: `take_mouse` reads it on later events, so the picker must stay alive
  // until this is called with another or with null.
  picker_ = picker;
  if (picker) paint_picker(*picker, font_, kArgb8888, picker_pixels_);
  screens_.update_picker(
      picker ? std::optional<std::span<const std::uint32_t>>(picker_pixels_) : std::nullopt,
      picker_picture_size(font_));
  present();
}

}  // namespace host::sdl
