/*
 * Carries the program's requests to the browser and brings the answers back. Each public function
 * turns C++ values into numbers and pointers for a small JavaScript import, which reads and writes
 * the program's memory directly. Text that JavaScript returns is allocated on the program's heap
 * and held by a CString until it has been copied into a std::string. Imports made with EM_ASYNC_JS
 * suspend the program until their promise settles, so the page can go on working meanwhile; the
 * others return at once. Input is pulled: the program takes one event at a time from the page and
 * then reads its fields.
 */
#include "host/web/page.h"

#include <emscripten.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string_view>

#include "host/common/files/write_file.h"
#include "host/common/runs/snapshot_choices.h"

namespace host::web {

namespace {

// clang-format off
EM_JS(char*, js_query_value, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  return value === null ? 0 : allocateUTF8(value);
});

// size is -1 for a file past most bytes.
EM_ASYNC_JS(char*, js_fetch_file, (const char* url, double most, int* size), {
  try {
    // Confirmed with the server every time, and kept for the offline worker to take.
    const response = await fetch(UTF8ToString(url), {cache: "no-cache"});
    // An error status leaves size at the caller's 0, which is how fetch_file tells a file it could
    // not get from one that was too large.
    if (!response.ok) return 0;
    const bytes = await zorbanPage.readAtMost(response.body, most);
    if (!bytes) {
      HEAP32[size >> 2] = -1;
      return 0;
    }
    // The extra byte keeps the request above zero, so an empty file still gives a pointer and is
    // not mistaken for a failed fetch. HEAPU8 is used only after this call, because an allocation
    // that grows the memory replaces the view.
    const at = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAP32[size >> 2] = bytes.length;
    return at;
  } catch (error) {
    // A fetch that rejects, or a body that breaks off, ends like an error status: null with size
    // untouched.
    return 0;
  }
});

// A turn of no time is a message to the page itself: timers that come back at once are held
// to 4 ms by the browser once they nest.
EM_ASYNC_JS(void, js_yield, (double ms), {
  await new Promise(resume => ms > 0 ? setTimeout(resume, ms) : zorbanPage.nextTurn(resume));
});

EM_JS(void, js_set_page_limits, (double snapshot_bytes, double link_bytes), {
  zorbanPage.setLimits({snapshotBytes: snapshot_bytes, linkBytes: link_bytes});
});

EM_JS(int, js_page_hidden, (), {
  return document.hidden ? 1 : 0;
});

EM_ASYNC_JS(void, js_wait_until_shown, (), {
  await zorbanPage.shown();
});

EM_JS(void, js_set_title, (const char* title), {
  document.title = UTF8ToString(title);
});

EM_JS(void, js_show_error, (const char* message), {
  zorbanPage.failed("zorban error: " + UTF8ToString(message));
});

EM_JS(void, js_set_strip_line, (int index, const char* text, int percent), {
  zorbanPage.setStripLine(index, UTF8ToString(text), percent);
});

// The next event becomes the one whose fields are read; its kind's name, or none.
EM_JS(char*, js_next_event, (), {
  return zorbanPage.takeEvent() ? allocateUTF8(zorbanPage.event.kind) : 0;
});

// A field the event lacks reads as 0, and true reads as 1, so one import serves both numbers and
// flags.
EM_JS(double, js_event_number, (const char* field), {
  return Number(zorbanPage.event[UTF8ToString(field)] || 0);
});

// A missing field gives an empty string. stringToUTF8 writes at most size bytes, terminator
// included, and cuts longer text.
EM_JS(void, js_event_text, (const char* field, char* text, int size), {
  stringToUTF8(String(zorbanPage.event[UTF8ToString(field)] || ""), text, size);
});

// The button bits are the return value; the axis and the names go out through pointers. The shift
// by 3 turns a byte address into an index of 8-byte doubles, so left_x must be aligned as a
// double.
EM_JS(int, js_pads, (double* left_x, char* names, int names_size), {
  const pads = zorbanPage.pads();
  HEAPF64[left_x >> 3] = pads.leftX;
  stringToUTF8(pads.names.join("\n"), names, names_size);
  return pads.buttons;
});

EM_JS(void, js_pane_size, (int screen, int* size), {
  const [w, h] = zorbanPage.paneSize(screen);
  HEAP32[size >> 2] = w;
  HEAP32[(size >> 2) + 1] = h;
});

// Both arrays are passed as views of the program's memory, not copies, so they hold the picture
// only as long as the caller's buffers do. An index takes one byte and a colour four.
EM_JS(void, js_present, (int screen, const std::uint8_t* indices, int w, int h,
                         const std::uint32_t* palette, int colours, int step_w, int step_h), {
  zorbanPage.present(screen, HEAPU8.subarray(indices, indices + w * h), w, h,
                     HEAPU8.subarray(palette, palette + colours * 4), step_w, step_h);
});

EM_JS(int, js_phosphor, (), {
  return zorbanPage.phosphor();
});

EM_JS(int, js_arrows_held, (), {
  return zorbanPage.arrowsHeld() ? 1 : 0;
});

EM_JS(void, js_set_pointer_hidden, (int hidden), {
  document.getElementById("game").classList.toggle("no-pointer", hidden !== 0);
});

// The codes are separated by single spaces. An empty string splits into a list of one empty code,
// not an empty list.
EM_JS(void, js_set_game_keys, (const char* codes), {
  zorbanPage.setGameKeys(UTF8ToString(codes).split(" "));
});

EM_JS(void, js_set_read_keys, (const char* codes), {
  zorbanPage.setReadKeys(UTF8ToString(codes).split(" "));
});

EM_JS(void, js_set_host_keys, (const char* keys), {
  zorbanPage.setHostKeys(UTF8ToString(keys).split(" "));
});

EM_JS(void, js_toggle_fullscreen, (), {
  toggleFullscreen();
});

EM_JS(int, js_touch_keys_shown, (), {
  return document.getElementById("touch-keys").hidden ? 0 : 1;
});

EM_JS(void, js_set_edit_mode, (int edit), {
  zorbanPage.setEditMode(edit !== 0);
});

EM_JS(void, js_set_typed_keys, (const char* typed), {
  zorbanPage.setTypedKeys(UTF8ToString(typed));
});

// slice copies the pixels, so the page can go on making the file after the caller has reused or
// freed its buffer.
EM_JS(void, js_download_picture, (const std::uint32_t* pixels, int w, int h, const char* name), {
  zorbanPage.downloadPicture(HEAPU8.slice(pixels, pixels + w * h * 4), w, h, UTF8ToString(name));
});

EM_JS(void, js_show_ended, (int exit_code), {
  zorbanPage.ended(exit_code);
});

EM_ASYNC_JS(char*, js_link_recording, (), {
  return allocateUTF8(await zorbanPage.linkRecording());
});

EM_JS(int, js_take_go_back, (), {
  return zorbanPage.takeGoBack() ? 1 : 0;
});

EM_JS(void, js_mark_unsaved, (), {
  zorbanPage.markUnsaved();
});

EM_JS(void, js_set_recording_end, (const char* lines), {
  zorbanPage.setRecordingEnd(UTF8ToString(lines));
});

// The name kept under, or (kept 0) why it was not kept.
EM_ASYNC_JS(char*, js_keep_snapshot, (const std::uint8_t* bytes, int size, int* kept), {
  const name = await zorbanPage.keepSnapshot(HEAPU8.slice(bytes, bytes + size));
  HEAP32[kept >> 2] = name instanceof Error ? 0 : 1;
  return allocateUTF8(name instanceof Error ? name.message : name);
});

// The records of another shape, a line "name<tab>fault" each.
EM_ASYNC_JS(char*, js_write_kept_snapshots, (const char* folder), {
  return allocateUTF8(await zorbanPage.writeKept(UTF8ToString(folder)));
});

EM_JS(void, js_picker_clear, (), {
  zorbanPage.clearPicker();
});

EM_JS(void, js_picker_row, (const char* text, int damaged, const std::uint32_t* pixels, int w,
                            int h), {
  zorbanPage.addPickerRow(UTF8ToString(text), damaged !== 0,
                          pixels ? HEAPU8.slice(pixels, pixels + w * h * 4) : null, w, h);
});

EM_JS(void, js_picker_shown, (int chosen), {
  zorbanPage.showPicker(chosen);
});

EM_JS(void, js_hide_picker, (), {
  zorbanPage.hidePicker();
});

EM_JS(void, js_download, (const std::uint8_t* bytes, int size, const char* name), {
  zorbanPage.download(HEAPU8.slice(bytes, bytes + size), UTF8ToString(name),
                      "application/octet-stream");
});

EM_JS(char*, js_chosen_file_name, (), {
  return allocateUTF8(zorbanPage.chosenFileName());
});
// clang-format on

struct FreeWithC {
  // The strings were allocated with malloc on the JavaScript side, so they need free and not
  // delete.
  void operator()(char* p) const { std::free(p); }
};
using CString = std::unique_ptr<char, FreeWithC>;

// A parameter that is present but empty, as in "?steps=", gives an empty string; only an absent
// one gives nothing.
std::optional<std::string> query_value(const char* name) {
  CString value(js_query_value(name));
  if (!value) return std::nullopt;
  return std::string(value.get());
}

}  // namespace

// The values are matched to PageQuery's fields by position, so their order here must follow the
// struct's.
PageQuery page_query() {
  return {query_value("script"), query_value("steps"), query_value("state")};
}

std::string link_recording() {
  CString text(js_link_recording());
  return text.get();
}

std::optional<std::string> fetch_file(const std::string& url, std::size_t most_bytes) {
  int size = 0;
  CString bytes(js_fetch_file(url.c_str(), double(most_bytes), &size));
  // Tested before the pointer, since a file over the limit also comes back as null and would
  // otherwise pass for one that could not be fetched.
  if (size < 0) throw std::runtime_error(url + ": larger than " + megabytes(most_bytes));
  if (!bytes) return std::nullopt;
  // The length comes from size, not from a terminator, so zero bytes within the file are kept.
  return std::string(bytes.get(), std::size_t(size));
}

// The shift drops any remainder: 16777216 bytes give "16 MB", and 1500000 give "1 MB".
std::string megabytes(std::size_t bytes) {
  return std::to_string(bytes >> 20) + " MB";
}

// Passed as doubles because a 32-bit integer reaches JavaScript signed: a size of 2 GB or more
// would arrive negative.
void set_page_limits(std::size_t snapshot_bytes, std::size_t link_bytes) {
  js_set_page_limits(double(snapshot_bytes), double(link_bytes));
}

void yield_to_browser(double ms) {
  js_yield(ms);
}

bool page_hidden() {
  return js_page_hidden() != 0;
}

void wait_until_shown() {
  js_wait_until_shown();
}

void set_title(const std::string& title) {
  js_set_title(title.c_str());
}

void show_error(const std::string& message) {
  js_show_error(message.c_str());
}

void set_strip_line(int index, const std::string& text, int percent) {
  js_set_strip_line(index, text.c_str(), percent);
}

void show_ended(int exit_code) {
  js_show_ended(exit_code);
}

// Looks before it waits, so a choice already made returns without delay. Yielding between looks is
// what lets the browser handle the user's click at all.
void wait_for_going_back() {
  // How often the ended page looks for the user's choice.
  constexpr double kLookMs = 50;
  while (!js_take_go_back()) yield_to_browser(kLookMs);
}

void mark_unsaved() {
  js_mark_unsaved();
}

void set_recording_end(const std::string& lines) {
  js_set_recording_end(lines.c_str());
}

std::string keep_snapshot(const std::vector<std::uint8_t>& bytes) {
  int kept = 0;
  CString name(js_keep_snapshot(bytes.data(), int(bytes.size()), &kept));
  // The returned text is the snapshot's name or the reason for failing; only kept tells which, so
  // it is tested before the text is used.
  if (!kept) throw DumpError(name.get());
  return name.get();
}

std::vector<KeptFault> write_kept_snapshots(const std::string& folder) {
  CString text(js_write_kept_snapshots(folder.c_str()));
  std::vector<KeptFault> faults;
  std::istringstream lines{std::string(text.get())};
  for (std::string line; std::getline(lines, line);) {
    // Splits at the first tab: "a<tab>bad size" gives the name "a" and the fault "bad size", and
    // later tabs stay in the fault. A line without a tab is all name, with an empty fault.
    std::size_t tab = line.find('\t');
    faults.push_back({line.substr(0, tab), tab == std::string::npos ? "" : line.substr(tab + 1)});
  }
  return faults;
}

// The old rows are cleared first and the new ones added in order, so that chosen, an index into
// rows, also counts the page's rows. No choice is sent as -1.
void show_picker(const std::vector<PickerRow>& rows, std::optional<std::size_t> chosen) {
  js_picker_clear();
  for (const PickerRow& row : rows) {
    // The size sent is always kThumbnail, so a thumbnail that is not null must point to that many
    // pixels.
    js_picker_row(row.text.c_str(), row.damaged ? 1 : 0, row.thumbnail, kThumbnail.w, kThumbnail.h);
  }
  js_picker_shown(chosen ? int(*chosen) : -1);
}

void hide_picker() {
  js_hide_picker();
}

void download_bytes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  js_download(bytes.data(), int(bytes.size()), name.c_str());
}

std::string chosen_file_name() {
  CString name(js_chosen_file_name());
  return name.get();
}

// Taking an event makes it the page's current one, and the reads below fetch that event's fields;
// all of them must come before the next take. Called in a loop, this drains the events until it
// gives nothing.
std::optional<PageEvent> next_page_event() {
  CString name(js_next_event());
  if (!name) return std::nullopt;
  const PageEventKind* kind =
      std::find_if(std::begin(kPageEventKinds), std::end(kPageEventKinds),
                   [&](const PageEventKind& k) { return std::string_view(k.name) == name.get(); });
  // The lookup goes by the exact name, so a kind added to the page's script needs its row in
  // kPageEventKinds too.
  if (kind == std::end(kPageEventKinds)) {
    throw std::logic_error(std::string("the page gave an event of no known kind: ") + name.get());
  }
  // Holds 31 bytes of UTF-8 and the terminator; a longer code arrives cut and would then match no
  // full name.
  char code[32];
  js_event_text("code", code, sizeof code);
  char text[512];
  js_event_text("text", text, sizeof text);
  auto flag = [](const char* field) { return js_event_number(field) != 0; };
  return PageEvent{.kind = kind->kind,
                   .code = code,
                   .ctrl = flag("ctrl"),
                   .alt = flag("alt"),
                   .repeat = flag("repeat"),
                   .shift = flag("shift"),
                   .x = js_event_number("x"),
                   .y = js_event_number("y"),
                   .width = js_event_number("width"),
                   .height = js_event_number("height"),
                   .pressed = int(js_event_number("pressed")),
                   .released = int(js_event_number("released")),
                   .row = int(js_event_number("row")),
                   .clicked = flag("clicked"),
                   .text = text};
}

PadState page_pads() {
  PadState pads;
  char names[1024];
  pads.buttons = std::uint32_t(js_pads(&pads.left_x, names, sizeof names));
  // Undoes the join by line breaks in js_pads. With no pads the text is empty and no name is
  // added; names past the 1023 bytes that fit are cut off.
  std::istringstream lines{std::string(names)};
  for (std::string name; std::getline(lines, name);) pads.names.push_back(name);
  return pads;
}

PaneSize pane_size(PageScreen screen) {
  int size[2];
  js_pane_size(int(screen), size);
  return {size[0], size[1]};
}

// The picture's spans are not checked against its size: indices must hold at least w * h bytes, or
// the page is shown memory beyond them.
void present(PageScreen screen, const IndexedPicture& picture, int step_w, int step_h) {
  js_present(int(screen), picture.indices.data(), picture.w, picture.h, picture.palette.data(),
             int(picture.palette.size()), step_w, step_h);
}

int phosphor_setting() {
  return js_phosphor();
}

Arrows arrows_setting() {
  return js_arrows_held() ? Arrows::held : Arrows::tapped;
}

void set_pointer_hidden(bool hidden) {
  js_set_pointer_hidden(hidden ? 1 : 0);
}

void set_game_keys(const std::string& dom_codes) {
  js_set_game_keys(dom_codes.c_str());
}

void set_read_keys(const std::string& dom_codes) {
  js_set_read_keys(dom_codes.c_str());
}

void set_host_keys(const std::string& host_keys) {
  js_set_host_keys(host_keys.c_str());
}

void toggle_fullscreen() {
  js_toggle_fullscreen();
}

bool touch_keys_shown() {
  return js_touch_keys_shown() != 0;
}

void set_edit_mode(bool edit) {
  js_set_edit_mode(edit ? 1 : 0);
}

void set_typed_keys(const std::string& typed) {
  js_set_typed_keys(typed.c_str());
}

void download_picture(const std::uint32_t* pixels, int w, int h, const std::string& name) {
  js_download_picture(pixels, w, h, name.c_str());
}

}  // namespace host::web
