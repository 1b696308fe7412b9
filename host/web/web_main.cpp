// The page's program: the test interface when the address asks for a script, the game
// otherwise.

#include <cstdio>
#include <exception>

#include "host/web/page.h"
#include "host/web/play_page.h"
#include "host/web/script_page.h"

int main() {
  using namespace host::web;
  int status = 1;
  try {
    PageQuery query = page_query();
    status = query.script_url ? run_script_page(*query.script_url, query.steps) : run_play_page();
  } catch (const std::exception& e) {
    std::fprintf(stderr, "zorban: internal error: %s\n", e.what());
    set_title(std::string("zorban error: internal error: ") + e.what());
  }
  show_ended(status);
  return status;
}
