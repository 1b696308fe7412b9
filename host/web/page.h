#pragma once
// The page around the program: what the C++ side asks of the browser. Each function is a
// small piece of JavaScript (page.cpp) calling the page's own script (site/page.js).

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "host/common/input/pad_mapping.h"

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

// A file fetched from a URL relative to the page; nothing when it could not be fetched. The
// program's own loop waits here while the browser fetches (an asynchronous import).
std::optional<std::string> fetch_file(const std::string& url);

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

// Input the page has gathered since the last look, one event at a time.
struct PageEvent {
  // pointer_lost: the browser took the pointer away (a touch became a pan, capture was lost);
  // save_snapshot, load_snapshot: the page's buttons (the chosen file is at kChosenSnapshot)
  enum class Kind {
    key_down,
    key_up,
    pointer,
    focus_lost,
    pointer_lost,
    save_snapshot,
    load_snapshot
  };
  Kind kind;
  std::string code;  // key: KeyboardEvent.code, the modifiers held and whether it repeats
  bool ctrl = false, alt = false, repeat = false, shift = false;
  // pointer: its place over the game canvas and the canvas's size, in device pixels, and the
  // buttons that went down and up (bit 0 left, bit 1 right)
  double x = 0, y = 0, width = 0, height = 0;
  int pressed = 0, released = 0;
};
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

// The program has ended with this exit code; the page offers to start it again, or to go
// back. Waits for the user to choose going back (starting again reloads the page).
void show_ended(int exit_code);
void wait_for_going_back();
// The step at which a replay of the recording so far ends, for the page's Save recording.
void set_recording_end(std::uint32_t step);

// Snapshots kept in the browser's storage (IndexedDB) for the page: keeping one gives its
// name (none when the browser keeps nothing); the newest is written to `path` in the program's
// file system, its name given. Both wait for the browser.
std::optional<std::string> keep_snapshot(const std::vector<std::uint8_t>& bytes);
std::optional<std::string> newest_kept_snapshot(const std::string& path);
// Offers the bytes to the user as a download named `name`.
void download_bytes(const std::vector<std::uint8_t>& bytes, const std::string& name);
// The name of the file last chosen with the page's "Load snapshot" control.
std::string chosen_file_name();

}  // namespace host::web
