#pragma once
// The page around the program: what the C++ side asks of the browser. Each function is a
// small piece of JavaScript (page.cpp) calling the page's own script (site/page.js).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/common/input/keyboard_feed.h"
#include "host/common/input/pad_mapping.h"
#include "host/common/interactive/host_keys.h"

namespace host::web {

// The page's address: the query `?script=URL&steps=N&state=URL`, each optional, and the
// recording a link carries after `#r=` (empty when there is none).
struct PageQuery {
  std::optional<std::string> script_url;
  std::optional<std::string> steps;
  std::optional<std::string> state_url;
};
PageQuery page_query();
std::string link_recording();

// A file fetched from a URL relative to the page; nothing when it could not be fetched. One
// larger than most_bytes is refused before it reaches the program's memory: throws
// std::runtime_error "URL: larger than N MB". The program's own loop waits here while the
// browser fetches (an asynchronous import).
std::optional<std::string> fetch_file(const std::string& url, std::size_t most_bytes);
// "16 MB": a limit the page names, a whole number of megabytes.
std::string megabytes(std::size_t bytes);

// The page's limits, for its script: the bytes of a snapshot file (Load snapshot, a kept one)
// and of a link's recording (page_start.h).
void set_page_limits(std::size_t snapshot_bytes, std::size_t link_bytes);
// The most memory the page grows to, in megabytes; past it the session stops.
inline constexpr int kMemoryCeilingMb = ZORBAN_WEB_MEMORY_CEILING_MB;
// What a session's history keeps in the page: a quarter of the ceiling, which leaves the rest
// to the machine, the snapshots and the recording.
inline constexpr std::size_t kHistoryBudgetBytes = (std::size_t(kMemoryCeilingMb) << 20) / 4;

// Gives the browser its turn for `ms` milliseconds (0: just once), then comes back.
void yield_to_browser(double ms);
// Whether the page's tab is hidden; waiting returns once it is shown again.
bool page_hidden();
void wait_until_shown();

void set_title(const std::string& title);
// The run stopped before it began: "zorban error: " and the message in the title, and the
// loading indicator goes.
void show_error(const std::string& message);
// Line `index` of the status strip below the screens (over their edge in full screen), at
// `percent` of its full brightness; an empty line is not shown in full screen.
void set_strip_line(int index, const std::string& text, int percent);

// Input the page has gathered since the last look, one event at a time. The page's script
// names each event's kind and fields as kPageEventKinds and the fields here name them.
struct PageEvent {
  // focus_gained: the game screen has the focus again (also as an overlay of the page closes);
  // pointer_lost: the browser took the pointer away (a touch became a pan, capture was lost);
  // save_snapshot, load_snapshot: the page's buttons (the chosen file is at kChosenSnapshot);
  // escape_leaves_fullscreen: full screen where the browser keeps Escape for leaving it;
  // picker_row: the pointer over a row of the snapshot picker, or a click on it;
  // recording_end: the page's script wants the recording's end lines (set_recording_end);
  // host_action: a button for a host key's action, named in `code` as kPageHostActions names it;
  // time_down, time_up: a time button held or let go, named in `code` (page_time.h);
  // timeline_drag, timeline_let_go: the strip's timeline dragged (`x` along its `width`), let go;
  // tell, warn: a message of the page's script (`text`) for the strip
  enum class Kind {
    key_down,
    key_up,
    pointer,
    focus_lost,
    focus_gained,
    pointer_lost,
    save_snapshot,
    load_snapshot,
    escape_leaves_fullscreen,
    picker_row,
    recording_end,
    host_action,
    time_down,
    time_up,
    timeline_drag,
    timeline_let_go,
    tell,
    warn
  };
  Kind kind;
  std::string code;  // key: "code", KeyboardEvent.code, the modifiers held and whether it repeats
  bool ctrl = false, alt = false, repeat = false, shift = false;
  // pointer: its place over the game canvas and the canvas's size, in device pixels, and the
  // buttons that went down and up ("pressed", "released": bit 0 left, bit 1 right)
  double x = 0, y = 0, width = 0, height = 0;
  int pressed = 0, released = 0;
  // picker_row: the row, and whether it was clicked
  int row = 0;
  bool clicked = false;
  std::string text;
};

struct PageEventKind {
  PageEvent::Kind kind;
  const char* name;  // as the page's script gives it
};
// clang-format off
inline constexpr PageEventKind kPageEventKinds[] = {
    {PageEvent::Kind::key_down,                 "keyDown"},
    {PageEvent::Kind::key_up,                   "keyUp"},
    {PageEvent::Kind::pointer,                  "pointer"},
    {PageEvent::Kind::focus_lost,               "focusLost"},
    {PageEvent::Kind::focus_gained,             "focusGained"},
    {PageEvent::Kind::pointer_lost,             "pointerLost"},
    {PageEvent::Kind::save_snapshot,            "saveSnapshot"},
    {PageEvent::Kind::load_snapshot,            "loadSnapshot"},
    {PageEvent::Kind::escape_leaves_fullscreen, "escapeLeavesFullscreen"},
    {PageEvent::Kind::picker_row,               "pickerRow"},
    {PageEvent::Kind::recording_end,            "recordingEnd"},
    {PageEvent::Kind::host_action,              "hostAction"},
    {PageEvent::Kind::time_down,                "timeDown"},
    {PageEvent::Kind::time_up,                  "timeUp"},
    {PageEvent::Kind::timeline_drag,            "timelineDrag"},
    {PageEvent::Kind::timeline_let_go,          "timelineLetGo"},
    {PageEvent::Kind::tell,                     "tell"},
    {PageEvent::Kind::warn,                     "warn"},
};

struct PageHostAction {
  HostAction action;
  const char* name;  // as the page's buttons (data-action) give it
};
inline constexpr PageHostAction kPageHostActions[] = {
    {HostAction::fullscreen,    "fullscreen"},
    {HostAction::screenshot,    "screenshot"},
    {HostAction::past_clip,     "pastClip"},
    {HostAction::pause,         "pause"},
    {HostAction::save_snapshot, "saveSnapshot"},
    {HostAction::load_snapshot, "loadSnapshot"},
    {HostAction::resume,        "resume"},
    {HostAction::undo,          "undo"},
    {HostAction::redo,          "redo"},
};
// clang-format on
// The next event; throws std::logic_error for a kind the table does not name.
std::optional<PageEvent> next_page_event();
// The game pads connected, as they are now (site/gamepad.js).
PadState page_pads();

// The page's two screens, and the settings the page's controls keep.
enum class PageScreen { game = 0, text = 1 };
// A screen's canvas as laid out, in device pixels; 0 x 0 while it is not shown.
struct PaneSize {
  int w = 0;
  int h = 0;
  friend bool operator==(const PaneSize&, const PaneSize&) = default;
};
PaneSize pane_size(PageScreen screen);
// A picture of `w` x `h` palette indices, row by row, and its palette's colours (bytes red,
// green, blue, alpha).
struct IndexedPicture {
  std::span<const std::uint8_t> indices;
  int w = 0;
  int h = 0;
  std::span<const std::uint32_t> palette;
};
// Shows a picture on a screen, coloured and enlarged to `step_w` x `step_h` by whole multiples
// on the page's side, and then smoothly to its pane.
void present(PageScreen screen, const IndexedPicture& picture, int step_w, int step_h);
// The phosphor setting: 0 green, 1 amber, 2 white.
int phosphor_setting();
// The arrows setting: in edit mode an arrow's short press as one frame's, or as pressed.
Arrows arrows_setting();
// Whether the browser's pointer is hidden over the game screen.
void set_pointer_hidden(bool hidden);
// The keys the page keeps from the browser while the game has focus: the PC keyboard's, by
// KeyboardEvent.code, and the host's, as "Ctrl+KeyP" (page_keys.h).
void set_game_keys(const std::string& dom_codes);
// Of the game's keys, those the program reads: only these are kept from the browser.
void set_read_keys(const std::string& dom_codes);
void set_host_keys(const std::string& host_keys);
// Shows the screens full screen, or leaves full screen.
void toggle_fullscreen();
// Whether the on-screen keys are shown (a touch screen).
bool touch_keys_shown();
// The program's mode, for the on-screen keys: edit mode's keys or play's.
void set_edit_mode(bool edit);
// The characters the page's soft keyboard types, as page_keys.h's typed_key_codes gives them.
void set_typed_keys(const std::string& typed);
// Offers a picture (bytes red, green, blue, alpha) to the user as a PNG file named `name`.
void download_picture(const std::uint32_t* pixels, int w, int h, const std::string& name);

// The program has ended with this exit code; the page offers to start it again, or to go
// back. Waits for the user to choose going back (starting again reloads the page).
void show_ended(int exit_code);
void wait_for_going_back();
// The session has input that Save recording, Copy link or a snapshot would keep: the page
// asks before it is left.
void mark_unsaved();
// The lines that end the recording so far (its checkpoint there and the end line), for the
// page's Save recording and Copy link.
void set_recording_end(const std::string& lines);

// Snapshots kept in the browser's storage (IndexedDB) for the page: keeping one gives its
// name (throws DumpError saying why the browser did not keep it). Every kept one is written
// into `folder` of the program's file system, named by its number and dated when it was
// saved; the records of another shape are given by name with what is wrong. Both wait for
// the browser.
std::string keep_snapshot(const std::vector<std::uint8_t>& bytes);
struct KeptFault {
  std::string name;
  std::string fault;
};
std::vector<KeptFault> write_kept_snapshots(const std::string& folder);

// The snapshot picker over the screens: a row a line of text, marked when it cannot be
// chosen, with a picture of kThumbnail pixels (bytes red, green, blue, alpha) or none; the
// chosen row marked. Hidden again by hide_picker.
struct PickerRow {
  std::string text;
  bool damaged = false;
  const std::uint32_t* thumbnail = nullptr;
};
void show_picker(const std::vector<PickerRow>& rows, std::optional<std::size_t> chosen);
void hide_picker();
// Offers the bytes to the user as a download named `name`.
void download_bytes(const std::vector<std::uint8_t>& bytes, const std::string& name);
// The name of the file last chosen with the page's "Load snapshot" control.
std::string chosen_file_name();

}  // namespace host::web
