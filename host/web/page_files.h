#pragma once
// The game's data files, fetched from beside the page into the folder the emulated DOS serves
// (the browser's memory, gone with the page). A file that cannot be fetched is left out, so
// the program meets it missing, as on a PC.

namespace host::web {

inline constexpr const char* kDataDir = "/data";

void load_page_files();

}  // namespace host::web
