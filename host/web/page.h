#pragma once
// The page around the program: what the C++ side asks of the browser. Each function is a
// small piece of JavaScript (page.cpp) calling the page's own script (site/page.js).

#include <cstdint>
#include <optional>
#include <string>

namespace host::web {

// The page's address query: `?script=URL&steps=N`, both optional.
struct PageQuery {
  std::optional<std::string> script_url;
  std::optional<std::string> steps;
};
PageQuery page_query();

// A file fetched from a URL relative to the page; nothing when it could not be fetched. The
// program's own loop waits here while the browser fetches (an asynchronous import).
std::optional<std::string> fetch_file(const std::string& url);

// Gives the browser its turn for `ms` milliseconds (0: just once), then comes back.
void yield_to_browser(double ms);

void set_title(const std::string& title);

// The program has ended with this exit code; the page offers to start it again.
void show_ended(int exit_code);

}  // namespace host::web
