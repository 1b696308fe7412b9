#include "host/sdl/window_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <thread>

#include "host/common/layout.h"
#include "host/common/program_view.h"
#include "host/common/write_file.h"
#include "host/sdl/screenshot.h"
#include "pc/scan_codes.h"

namespace host::sdl {

namespace {

constexpr auto kKeyWaitSleep = std::chrono::milliseconds(1);
// How often a wait for a key repaints the window.
constexpr auto kRepaintInterval = std::chrono::milliseconds(16);
// How often a stopped PC looks at the clock (for the title's passing messages).
constexpr int kStoppedWakeMs = 250;
constexpr auto kNoticeTime = std::chrono::seconds(5);

// SDL's physical key codes are USB HID usages, the key table's own names for the keys.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_KP_ENTER == 0x58 &&
              SDL_SCANCODE_NONUSBACKSLASH == 0x64 && SDL_SCANCODE_MUTE == 0x7F &&
              SDL_SCANCODE_INTERNATIONAL3 == 0x89 && SDL_SCANCODE_RGUI == 0xE7);

std::uint8_t button_bit(std::uint8_t sdl_button) {
  if (sdl_button == SDL_BUTTON_LEFT) return 1;
  if (sdl_button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

bool is_ctrl_key(int usage) {
  return usage == SDL_SCANCODE_LCTRL || usage == SDL_SCANCODE_RCTRL;
}

void feed_bytes(pc::Pc& pc, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes) pc.feed_scan_code(b);
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, const ConsoleFont& font, Screens& screens,
                       const zorban::DataSegment& ds)
    : options_(options),
      font_(font),
      screens_(screens),
      ds_(ds),
      pacer_(options.fps),
      ticks_(Clock::now()),
      last_present_(Clock::now()),
      next_refresh_(Clock::now()),
      refresh_period_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(screens.refresh_period_seconds()))),
      game_pixels_(kGameScreen.w * kGameScreen.h) {
  Size text = text_screen_size(font);
  text_pixels_.resize(std::size_t(text.w) * text.h);
  SDL_StopTextInput();
}

void WindowHost::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  feed_bytes(pc, keyboard_.next_poll_point());
  if (point == pc::PollPoint::frame_shown) {
    bool changed = take_screens(pc);
    Clock::time_point now = Clock::now();
    Clock::time_point next_frame = now + pacer_.wait_after_frame(now);
    if (changed || frame_waiting_) present_frame(next_frame);
    wait_until(pc, next_frame);
  } else if (!closing_) {
    std::this_thread::sleep_for(kKeyWaitSleep);
    if (Clock::now() - last_present_ >= kRepaintInterval && take_screens(pc)) present();
  }
  take_input(pc);
  hold_while_stopped(pc);
  feed_ticks(pc);
  show_pointer_where_no_cursor_is();
  show_title();
}

bool WindowHost::take_screens(const pc::Pc& pc) {
  bool changed = false;
  auto screen = pc.vga.shown_screen();
  if (!game_taken_ || dac_generation_ != pc.dac.generation() ||
      !std::equal(screen.begin(), screen.end(), game_shown_.begin())) {
    std::copy(screen.begin(), screen.end(), game_shown_.begin());
    dac_generation_ = pc.dac.generation();
    paint_game_screen(screen, colours_.colours(pc.dac),
                      std::span<std::uint32_t, 64000>(game_pixels_.data(), 64000));
    screens_.update_game(game_pixels_);
    game_taken_ = changed = true;
  }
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
  last_present_ = Clock::now();
  frame_waiting_ = false;
}

void WindowHost::present_frame(Clock::time_point next_frame) {
  // With vsync the display shows a picture at each refresh; a frame whose successor is done
  // before the next refresh would never be seen, so only the newest finished one is presented.
  if (options_.vsync && next_frame < next_refresh_) {
    frame_waiting_ = true;
    return;
  }
  present();
  next_refresh_ = last_present_ + refresh_period_;
}

void WindowHost::wait_until(pc::Pc& pc, Clock::time_point deadline) {
  // Events are taken while waiting, so the window answers even at a low frame rate.
  while (!closing_) {
    Clock::duration left = deadline - Clock::now();
    if (left <= Clock::duration::zero()) return;
    auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(left).count();
    if (ms == 0) {
      std::this_thread::sleep_for(left);
      return;
    }
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, int(ms))) take_event(pc, event);
  }
}

void WindowHost::hold_while_stopped(pc::Pc& pc) {
  if (!paused_ && !minimised_) return;
  Clock::time_point stopped_at = Clock::now();
  if (frame_waiting_ || paused_) present();
  while ((paused_ || minimised_) && !closing_) {
    show_title();
    SDL_Event event;
    if (SDL_WaitEventTimeout(&event, kStoppedWakeMs)) take_event(pc, event);
  }
  ticks_.hold(Clock::now() - stopped_at);
}

void WindowHost::feed_ticks(pc::Pc& pc) {
  for (std::int64_t due = ticks_.take_due(Clock::now()); due > 0; --due) pc.feed_tick();
}

void WindowHost::take_input(pc::Pc& pc) {
  SDL_Event event;
  while (SDL_PollEvent(&event)) take_event(pc, event);
}

void WindowHost::take_event(pc::Pc& pc, const SDL_Event& event) {
  switch (event.type) {
    case SDL_QUIT:
      close(pc);
      break;
    case SDL_WINDOWEVENT:
      take_window_event(pc, event.window);
      break;
    case SDL_KEYDOWN:
    case SDL_KEYUP:
      take_key(pc, event.key);
      break;
    case SDL_MOUSEMOTION:
      take_mouse(pc, event.motion.windowID, event.motion.x, event.motion.y, 0, 0);
      break;
    case SDL_MOUSEBUTTONDOWN:
      take_mouse(pc, event.button.windowID, event.button.x, event.button.y,
                 button_bit(event.button.button), 0);
      break;
    case SDL_MOUSEBUTTONUP:
      take_mouse(pc, event.button.windowID, event.button.x, event.button.y, 0,
                 button_bit(event.button.button));
      break;
    default:
      break;
  }
}

void WindowHost::take_window_event(pc::Pc& pc, const SDL_WindowEvent& event) {
  switch (event.event) {
    case SDL_WINDOWEVENT_CLOSE:
      close(pc);
      break;
    case SDL_WINDOWEVENT_FOCUS_LOST:
      lose_focus(pc);
      break;
    case SDL_WINDOWEVENT_LEAVE:
      pointer_.reset();
      break;
    case SDL_WINDOWEVENT_MINIMIZED:
      minimised_ = true;
      break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_MAXIMIZED:
    case SDL_WINDOWEVENT_SHOWN:
      minimised_ = false;
      break;
    case SDL_WINDOWEVENT_EXPOSED:
    case SDL_WINDOWEVENT_SIZE_CHANGED:
      present();
      break;
    default:
      break;
  }
}

void WindowHost::take_key(pc::Pc& pc, const SDL_KeyboardEvent& key) {
  if (closing_) return;
  int usage = key.keysym.scancode;
  if (key.type == SDL_KEYUP) {
    feed_bytes(pc, keyboard_.release(usage));
    return;
  }
  bool ctrl = key.keysym.mod & KMOD_CTRL;
  bool alt = key.keysym.mod & KMOD_ALT;
  if (const HostKey* host_key_pressed = host_key(usage, ctrl, alt)) {
    if (!key.repeat) run_host_key(pc, host_key_pressed->action, key.windowID);
    return;
  }
  if (paused_ || (ctrl && !is_ctrl_key(usage))) return;
  feed_bytes(pc, keyboard_.press(usage));
}

void WindowHost::take_mouse(pc::Pc& pc, std::uint32_t window_id, int x, int y, std::uint8_t press,
                            std::uint8_t release) {
  pointer_ = screens_.pointer(window_id, x, y);
  if (!pointer_ || paused_) return;
  if (std::optional<MouseReport> report = pointer_feed_.take(*pointer_, press, release)) {
    pc.feed_mouse(pc::i16(report->x), pc::i16(report->y), report->buttons);
  }
}

void WindowHost::lose_focus(pc::Pc& pc) {
  feed_bytes(pc, keyboard_.release_all());
  if (pointer_feed_.release_all()) pc.feed_mouse(pc.mouse.x(), pc.mouse.y(), 0);
}

void WindowHost::close(pc::Pc& pc) {
  if (closing_) return;
  feed_bytes(pc, keyboard_.release_all());
  pc.feed_scan_code(pc::scan::kEscape);
  closing_ = true;
}

void WindowHost::run_host_key(const pc::Pc& pc, HostAction action, std::uint32_t window_id) {
  switch (action) {
    case HostAction::fullscreen:
      screens_.toggle_fullscreen(window_id);
      break;
    case HostAction::screenshot:
      take_screenshot(pc);
      break;
    case HostAction::pause:
      paused_ = !paused_;
      break;
  }
}

void WindowHost::take_screenshot(const pc::Pc& pc) {
  std::string folder = pictures_folder(std::getenv("XDG_PICTURES_DIR"),
                                       std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  try {
    if (folder.empty()) throw DumpError("no pictures folder (HOME is not set)");
    notice_ = "screenshot saved: " +
              save_screenshots(folder, std::time(nullptr), pc, font_, options_.phosphor);
  } catch (const DumpError& e) {
    notice_ = std::string("no screenshot: ") + e.what();
    std::fprintf(stderr, "zorban: %s\n", notice_.c_str());
  }
  notice_until_ = Clock::now() + kNoticeTime;
}

void WindowHost::show_pointer_where_no_cursor_is() {
  // The system pointer is hidden only where the editor draws its own cursor under it.
  bool hide = pointer_ && in_play_window(*pointer_) && draws_mouse_cursor(ds_);
  if (hide == pointer_hidden_) return;
  SDL_ShowCursor(hide ? SDL_DISABLE : SDL_ENABLE);
  pointer_hidden_ = hide;
}

void WindowHost::show_title() {
  if (!notice_.empty() && Clock::now() >= notice_until_) notice_.clear();
  TitleState state;
  state.edit_mode = in_edit_mode(ds_);
  state.paused = paused_;
  state.editor_unseen = state.edit_mode && !screens_.shows_text();
  state.notice = notice_;
  if (title_set_ && state == title_shown_) return;
  screens_.set_title(window_title(state));
  title_shown_ = state;
  title_set_ = true;
}

}  // namespace host::sdl
