// The page's program: the test interface when the address asks for a script (or a link's
// recording with a last step), the game otherwise, from a snapshot or playing a link's
// recording when the address gives them.

#include <cstdio>
#include <exception>
#include <new>
#include <string>

#include "host/web/page.h"
#include "host/web/page_files.h"
#include "host/web/page_start.h"
#include "host/web/play_page.h"
#include "host/web/script_page.h"

int main() {
  using namespace host::web;
  constexpr int kBadUsage = 2;
  try {
    set_page_limits(host::kMostSnapshotBytes, kMostLinkBytes);
    PageQuery query = page_query();
    std::string link = link_recording();
    load_page_files();
    PageStart start;
    try {
      start = read_page_start(query, link);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "zorban: %s\n", e.what());
      if (query.script_url || query.steps) {
        show_error(e.what());
        return kBadUsage;
      }
      start = {};
    }
    if (start.script && (!start.from_link || query.steps)) return run_script_page(std::move(start));
    run_play_page(std::move(start.resume), std::move(start.script), std::move(start.warning));
  } catch (const std::bad_alloc&) {
    std::string message =
        "out of memory: the page grows to " + std::to_string(kMemoryCeilingMb) + " MB at most";
    std::fprintf(stderr, "zorban: %s\n", message.c_str());
    show_error(message);
    return 1;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: internal error: %s\n", e.what());
    show_error(std::string("internal error: ") + e.what());
    return 1;
  }
}
