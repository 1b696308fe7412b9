#include "host/sdl/window_host.h"

#include <algorithm>
#include <thread>

namespace host::sdl {

namespace {

constexpr auto kKeyWaitSleep = std::chrono::milliseconds(1);
// How often a wait for a key repaints the window.
constexpr auto kRepaintInterval = std::chrono::milliseconds(16);
constexpr std::uint8_t kEscapeMake = 0x01;

// SDL's physical key codes are USB HID usages, the key table's own names for the keys.
static_assert(SDL_SCANCODE_A == 0x04 && SDL_SCANCODE_KP_ENTER == 0x58 &&
              SDL_SCANCODE_NONUSBACKSLASH == 0x64 && SDL_SCANCODE_MUTE == 0x7F &&
              SDL_SCANCODE_INTERNATIONAL3 == 0x89 && SDL_SCANCODE_RGUI == 0xE7);

std::uint8_t button_bit(std::uint8_t sdl_button) {
  if (sdl_button == SDL_BUTTON_LEFT) return 1;
  if (sdl_button == SDL_BUTTON_RIGHT) return 2;
  return 0;
}

void feed_bytes(pc::Pc& pc, const std::vector<std::uint8_t>& bytes) {
  for (std::uint8_t b : bytes) pc.feed_scan_code(b);
}

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, const ConsoleFont& font, Screens& screens)
    : options_(options),
      font_(font),
      screens_(screens),
      pacer_(options.fps),
      ticks_(Clock::now()),
      last_present_(Clock::now()),
      game_pixels_(kGameScreen.w * kGameScreen.h) {
  Size text = text_screen_size(font);
  text_pixels_.resize(std::size_t(text.w) * text.h);
  SDL_StopTextInput();
}

void WindowHost::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  feed_bytes(pc, keyboard_.next_poll_point());
  if (point == pc::PollPoint::frame_shown) {
    present(pc);
    Clock::time_point now = Clock::now();
    wait_until(pc, now + pacer_.wait_after_frame(now));
  } else {
    std::this_thread::sleep_for(kKeyWaitSleep);
    if (Clock::now() - last_present_ >= kRepaintInterval) present(pc);
  }
  take_input(pc);
  feed_ticks(pc);
}

void WindowHost::present(const pc::Pc& pc) {
  paint_game_screen(pc.vga.shown_screen(), colours_.colours(pc.dac),
                    std::span<std::uint32_t, 64000>(game_pixels_.data(), 64000));
  screens_.update_game(game_pixels_);
  if (screens_.shows_text()) {
    auto text = pc.text.bytes();
    if (!text_painted_ || !std::equal(text.begin(), text.end(), text_shown_.begin())) {
      std::copy(text.begin(), text.end(), text_shown_.begin());
      paint_text_screen(pc.text, font_, options_.phosphor, kArgb8888, text_pixels_);
      screens_.update_text(text_pixels_);
      text_painted_ = true;
    }
  }
  screens_.present(options_.scaling == Scaling::smooth);
  last_present_ = Clock::now();
}

void WindowHost::wait_until(pc::Pc& pc, Clock::time_point deadline) {
  // Events are taken while waiting, so the window answers even at a low frame rate.
  for (;;) {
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
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) close(pc);
      if (event.window.event == SDL_WINDOWEVENT_FOCUS_LOST) lose_focus(pc);
      if (event.window.event == SDL_WINDOWEVENT_LEAVE) SDL_ShowCursor(SDL_ENABLE);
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

void WindowHost::take_key(pc::Pc& pc, const SDL_KeyboardEvent& key) {
  if (closing_) return;
  int usage = key.keysym.scancode;
  bool enter = usage == SDL_SCANCODE_RETURN || usage == SDL_SCANCODE_KP_ENTER;
  if (key.type == SDL_KEYDOWN && enter && (key.keysym.mod & KMOD_ALT)) {
    // The window's own key: the emulated keyboard never sees this press, nor its release.
    if (!key.repeat) screens_.toggle_fullscreen(key.windowID);
    return;
  }
  feed_bytes(pc, key.type == SDL_KEYDOWN ? keyboard_.press(usage) : keyboard_.release(usage));
}

void WindowHost::take_mouse(pc::Pc& pc, std::uint32_t window_id, int x, int y, std::uint8_t press,
                            std::uint8_t release) {
  std::optional<DriverPoint> point = screens_.pointer(window_id, x, y);
  if (!point) {
    SDL_ShowCursor(SDL_ENABLE);
    return;
  }
  SDL_ShowCursor(point->over_screen ? SDL_DISABLE : SDL_ENABLE);
  std::uint8_t before = buttons_;
  // A button counts when it went down over the game screen; its release always does.
  if (point->over_screen) buttons_ |= press;
  buttons_ &= std::uint8_t(~release);
  if (point->over_screen || buttons_ != 0 || buttons_ != before) {
    pc.feed_mouse(pc::i16(point->x), pc::i16(point->y), buttons_);
  }
}

void WindowHost::lose_focus(pc::Pc& pc) {
  feed_bytes(pc, keyboard_.release_all());
  if (buttons_ != 0) {
    buttons_ = 0;
    pc.feed_mouse(pc.mouse.x(), pc.mouse.y(), 0);
  }
}

void WindowHost::close(pc::Pc& pc) {
  if (closing_) return;
  feed_bytes(pc, keyboard_.release_all());
  pc.feed_scan_code(kEscapeMake);
  closing_ = true;
}

void WindowHost::feed_ticks(pc::Pc& pc) {
  for (std::int64_t due = ticks_.take_due(Clock::now()); due > 0; --due) pc.feed_tick();
}

}  // namespace host::sdl
