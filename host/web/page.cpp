#include "host/web/page.h"

#include <emscripten.h>

#include <cstdlib>
#include <memory>
#include <sstream>

namespace host::web {

namespace {

// clang-format off
EM_JS(char*, js_query_value, (const char* name), {
  const value = new URLSearchParams(location.search).get(UTF8ToString(name));
  return value === null ? 0 : allocateUTF8(value);
});

EM_ASYNC_JS(char*, js_fetch_file, (const char* url, int* size), {
  try {
    const response = await fetch(UTF8ToString(url), {cache: "no-store"});
    if (!response.ok) return 0;
    const bytes = new Uint8Array(await response.arrayBuffer());
    const at = _malloc(bytes.length + 1);
    HEAPU8.set(bytes, at);
    HEAP32[size >> 2] = bytes.length;
    return at;
  } catch (error) {
    return 0;
  }
});

// A turn of no time is a message to the page itself: timers that come back at once are held
// to 4 ms by the browser once they nest.
EM_ASYNC_JS(void, js_yield, (double ms), {
  await new Promise(resume => ms > 0 ? setTimeout(resume, ms) : zorbanPage.nextTurn(resume));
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

EM_JS(int, js_next_event, (double* numbers, char* code, int code_size), {
  const event = zorbanPage.nextEvent();
  if (!event) return -1;
  HEAPF64.set([event.x || 0, event.y || 0, event.width || 0, event.height || 0,
               event.pressed || 0, event.released || 0, event.ctrl ? 1 : 0, event.alt ? 1 : 0,
               event.repeat ? 1 : 0, event.shift ? 1 : 0], numbers >> 3);
  stringToUTF8(event.code || "", code, code_size);
  return event.kind;
});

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

EM_JS(void, js_present, (int screen, const std::uint8_t* indices, int w, int h,
                         const std::uint32_t* palette, int colours, int step_w, int step_h), {
  zorbanPage.present(screen, HEAPU8.subarray(indices, indices + w * h), w, h,
                     HEAPU8.subarray(palette, palette + colours * 4), step_w, step_h);
});

EM_JS(int, js_phosphor, (), {
  return zorbanPage.phosphor();
});

EM_JS(void, js_set_pointer_hidden, (int hidden), {
  document.getElementById("game").classList.toggle("no-pointer", hidden !== 0);
});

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

EM_JS(void, js_show_ended, (int exit_code), {
  zorbanPage.ended(exit_code);
});

EM_ASYNC_JS(char*, js_link_recording, (), {
  return allocateUTF8(await zorbanPage.linkRecording());
});

EM_JS(int, js_take_go_back, (), {
  return zorbanPage.takeGoBack() ? 1 : 0;
});

EM_JS(void, js_set_recording_end, (double step), {
  zorbanPage.setRecordingEnd(step);
});

EM_ASYNC_JS(char*, js_keep_snapshot, (const std::uint8_t* bytes, int size), {
  const name = await zorbanPage.keepSnapshot(HEAPU8.slice(bytes, bytes + size));
  return name ? allocateUTF8(name) : 0;
});

EM_ASYNC_JS(char*, js_newest_kept_snapshot, (const char* path), {
  const newest = await zorbanPage.newestSnapshot();
  if (!newest) return 0;
  FS.writeFile(UTF8ToString(path), newest.bytes);
  return allocateUTF8(newest.name);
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
  void operator()(char* p) const { std::free(p); }
};
using CString = std::unique_ptr<char, FreeWithC>;

std::optional<std::string> query_value(const char* name) {
  CString value(js_query_value(name));
  if (!value) return std::nullopt;
  return std::string(value.get());
}

}  // namespace

PageQuery page_query() {
  return {query_value("script"), query_value("steps"), query_value("state")};
}

std::string link_recording() {
  CString text(js_link_recording());
  return text.get();
}

std::optional<std::string> fetch_file(const std::string& url) {
  int size = 0;
  CString bytes(js_fetch_file(url.c_str(), &size));
  if (!bytes) return std::nullopt;
  return std::string(bytes.get(), std::size_t(size));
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

void wait_for_going_back() {
  // How often the ended page looks for the user's choice.
  constexpr double kLookMs = 50;
  while (!js_take_go_back()) yield_to_browser(kLookMs);
}

void set_recording_end(std::uint32_t step) {
  js_set_recording_end(step);
}

std::optional<std::string> keep_snapshot(const std::vector<std::uint8_t>& bytes) {
  CString name(js_keep_snapshot(bytes.data(), int(bytes.size())));
  if (!name) return std::nullopt;
  return std::string(name.get());
}

std::optional<std::string> newest_kept_snapshot(const std::string& path) {
  CString name(js_newest_kept_snapshot(path.c_str()));
  if (!name) return std::nullopt;
  return std::string(name.get());
}

void download_bytes(const std::vector<std::uint8_t>& bytes, const std::string& name) {
  js_download(bytes.data(), int(bytes.size()), name.c_str());
}

std::string chosen_file_name() {
  CString name(js_chosen_file_name());
  return name.get();
}

std::optional<PageEvent> next_page_event() {
  double numbers[10];
  char code[32];
  int kind = js_next_event(numbers, code, sizeof code);
  if (kind < 0) return std::nullopt;
  return PageEvent{.kind = PageEvent::Kind(kind),
                   .code = code,
                   .ctrl = numbers[6] != 0,
                   .alt = numbers[7] != 0,
                   .repeat = numbers[8] != 0,
                   .shift = numbers[9] != 0,
                   .x = numbers[0],
                   .y = numbers[1],
                   .width = numbers[2],
                   .height = numbers[3],
                   .pressed = int(numbers[4]),
                   .released = int(numbers[5])};
}

PadState page_pads() {
  PadState pads;
  char names[1024];
  pads.buttons = std::uint32_t(js_pads(&pads.left_x, names, sizeof names));
  std::istringstream lines{std::string(names)};
  for (std::string name; std::getline(lines, name);) pads.names.push_back(name);
  return pads;
}

PaneSize pane_size(PageScreen screen) {
  int size[2];
  js_pane_size(int(screen), size);
  return {size[0], size[1]};
}

void present(PageScreen screen, const IndexedPicture& picture, int step_w, int step_h) {
  js_present(int(screen), picture.indices.data(), picture.w, picture.h, picture.palette.data(),
             int(picture.palette.size()), step_w, step_h);
}

int phosphor_setting() {
  return js_phosphor();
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

}  // namespace host::web
