#include "host/sdl/window_host.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <thread>

#include "host/common/files/write_file.h"
#include "host/common/runs/snapshot_load.h"
#include "host/common/screens/layout.h"
#include "host/common/screens/program_view.h"
#include "host/common/snapshots/snapshot_folder.h"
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

}  // namespace

WindowHost::WindowHost(const WindowOptions& options, const ConsoleFont& font, Screens& screens,
                       zorban::ProgramMemory& memory, std::optional<Script> replay)
    : options_(options),
      font_(font),
      screens_(screens),
      memory_(memory),
      ds_(memory.ds),
      replay_(std::move(replay)),
      pacer_(options.fps),
      ticks_(Clock::now()),
      last_present_(Clock::now()),
      schedule_(std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(screens.refresh_period_seconds()))),
      game_pixels_(kGameScreen.w * kGameScreen.h) {
  Size text = text_screen_size(font);
  text_pixels_.resize(std::size_t(text.w) * text.h);
  SDL_StopTextInput();
}

void WindowHost::begin_run(Session::Config session, std::string notice) {
  session_.emplace(std::move(session));
  snapshot_key_.reset();
  closing_ = false;
  if (!notice.empty()) tell(std::move(notice));
}

void WindowHost::at_poll_point(pc::Pc& pc, pc::PollPoint point) {
  // While the session replays a snapshot's own input the steps are not the window's.
  if (!session_->begin_step(pc, &memory_, point)) return;
  run_snapshot_key(pc);
  if (replay_) {
    for (const InputAction& action : replay_->at(session_->step())) give(pc, action);
  }
  give_keys(pc, keyboard_.next_poll_point());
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
  if (options_.vsync && !schedule_.presents(next_frame)) {
    frame_waiting_ = true;
    return;
  }
  present();
  schedule_.presented(last_present_);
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
  for (std::int64_t due = ticks_.take_due(Clock::now()); due > 0; --due) {
    give(pc, {InputAction::Kind::tick});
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
    give_keys(pc, keyboard_.release(usage));
    return;
  }
  bool ctrl = key.keysym.mod & KMOD_CTRL;
  bool alt = key.keysym.mod & KMOD_ALT;
  if (const HostKey* host_key_pressed = host_key(usage, ctrl, alt)) {
    if (!key.repeat) run_host_key(pc, host_key_pressed->action, key.windowID);
    return;
  }
  if (paused_ || (ctrl && !is_ctrl_key(usage))) return;
  // A replay takes no key of the user's but Escape (a release goes out only after a press).
  if (replay_ && usage != SDL_SCANCODE_ESCAPE) return;
  give_keys(pc, keyboard_.press(usage));
}

void WindowHost::take_mouse(pc::Pc& pc, std::uint32_t window_id, int x, int y, std::uint8_t press,
                            std::uint8_t release) {
  pointer_ = screens_.pointer(window_id, x, y);
  if (!pointer_ || paused_ || replay_) return;
  if (std::optional<MouseReport> report = pointer_feed_.take(*pointer_, press, release)) {
    give(pc, {.kind = InputAction::Kind::mouse,
              .x = pc::i16(report->x),
              .y = pc::i16(report->y),
              .buttons = report->buttons});
  }
}

void WindowHost::lose_focus(pc::Pc& pc) {
  give_keys(pc, keyboard_.release_all());
  if (pointer_feed_.release_all() && !replay_) {
    give(pc, {.kind = InputAction::Kind::mouse, .x = pc.mouse.x(), .y = pc.mouse.y()});
  }
}

void WindowHost::close(pc::Pc& pc) {
  if (closing_) return;
  give_keys(pc, keyboard_.release_all());
  give(pc, {InputAction::Kind::press, {false, pc::scan::kEscape}});
  closing_ = true;
}

void WindowHost::give(pc::Pc& pc, const InputAction& action) {
  session_->give(pc, action);
}

void WindowHost::give_keys(pc::Pc& pc, const std::vector<std::uint8_t>& bytes) {
  for (const InputAction& action : key_actions(bytes)) give(pc, action);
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
    case HostAction::save_snapshot:
    case HostAction::load_snapshot:
      snapshot_key_ = action;
      break;
  }
}

void WindowHost::run_snapshot_key(const pc::Pc& pc) {
  if (!snapshot_key_) return;
  HostAction action = *snapshot_key_;
  snapshot_key_.reset();
  if (action == HostAction::save_snapshot) save_snapshot(pc);
  if (action == HostAction::load_snapshot) load_snapshot(pc);
}

void WindowHost::save_snapshot(const pc::Pc& pc) {
  std::string folder = snapshot_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  try {
    if (folder.empty()) throw DumpError("no data folder (HOME is not set)");
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) throw DumpError(folder + ": " + ec.message());
    std::string file = next_snapshot_file(folder);
    std::vector<std::uint8_t> bytes = encode_snapshot(session_->snapshot(pc, memory_));
    write_file(file, std::string(bytes.begin(), bytes.end()));
    tell("snapshot saved: " + std::filesystem::path(file).filename().string());
  } catch (const DumpError& e) {
    warn(std::string("no snapshot saved: ") + e.what());
  }
}

void WindowHost::load_snapshot(const pc::Pc& pc) {
  if (!options_.record.empty()) {
    return tell("no snapshot loads while recording (the recording would not replay)");
  }
  std::string folder = snapshot_folder(std::getenv("XDG_DATA_HOME"), std::getenv("HOME"));
  std::optional<std::string> file = folder.empty() ? std::nullopt : newest_snapshot_file(folder);
  if (!file) return tell("no snapshot to load in " + folder);
  std::string name = std::filesystem::path(*file).filename().string();
  try {
    Snapshot loaded = host::load_snapshot(*file, pc.dos.directory());
    throw LoadSnapshot{std::move(loaded), name, session_->snapshot(pc, memory_)};
  } catch (const SnapshotError& e) {
    warn(std::string("snapshot refused, the session goes on: ") + e.what());
  }
}

void WindowHost::warn(std::string notice) {
  std::fprintf(stderr, "zorban: %s\n", notice.c_str());
  tell(std::move(notice));
}

void WindowHost::tell(std::string notice) {
  notice_ = std::move(notice);
  notice_until_ = Clock::now() + kNoticeTime;
}

void WindowHost::take_screenshot(const pc::Pc& pc) {
  std::string folder = pictures_folder(std::getenv("XDG_PICTURES_DIR"),
                                       std::getenv("XDG_CONFIG_HOME"), std::getenv("HOME"));
  try {
    if (folder.empty()) throw DumpError("no pictures folder (HOME is not set)");
    tell("screenshot saved: " +
         save_screenshots(folder, std::time(nullptr), pc, font_, options_.phosphor));
  } catch (const DumpError& e) {
    warn(std::string("no screenshot: ") + e.what());
  }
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
  state.recording = !options_.record.empty();
  state.replaying = bool(replay_);
  state.editor_unseen = state.edit_mode && !screens_.shows_text();
  state.notice = notice_;
  if (title_set_ && state == title_shown_) return;
  screens_.set_title(window_title(state));
  title_shown_ = state;
  title_set_ = true;
}

}  // namespace host::sdl
