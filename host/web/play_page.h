#pragma once
// The game in the page, paced by the browser's clock, with the page's keyboard and mouse.

namespace host::web {

int run_play_page();

}  // namespace host::web
