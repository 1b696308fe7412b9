// The page's program: the test interface when the address asks for a script, the game
// otherwise.

#include <cstdio>
#include <exception>

#include "host/web/page.h"
#include "host/web/play_page.h"
#include "host/web/script_page.h"

int main() {
  using namespace host::web;
  try {
    PageQuery query = page_query();
    if (query.script_url) return run_script_page(*query.script_url, query.steps);
    int status = run_play_page();
    show_ended(status);
    return status;
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: internal error: %s\n", e.what());
    show_error(std::string("internal error: ") + e.what());
    return 1;
  }
}
