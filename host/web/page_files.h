#pragma once
// The game's data files, fetched from beside the page into the folder the emulated DOS serves
// (the browser's memory, gone with the page). A file that cannot be fetched is left out, so
// the program meets it missing, as on a PC.

#include <string>

namespace host::web {

inline constexpr const char* kDataDir = "/data";

void load_page_files();

// A reader's message about one of the page's own files ("PATH: what is wrong") with the file
// named as the user knows it: by its URL, its own name, or as the link.
std::string named_as(std::string message, const char* path, const std::string& name);

}  // namespace host::web
