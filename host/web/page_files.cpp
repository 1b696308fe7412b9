/*
 * Fetches the listed files one after another and writes their bytes under kDataDir; each fetch
 * waits for the browser, so the program must start after load_page_files has returned.
 */
#include "host/web/page_files.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "host/web/page.h"

namespace host::web {

namespace {
constexpr const char* kDataFiles[] = {"panel.pcx"};
}  // namespace

void load_page_files() {
  std::filesystem::create_directories(kDataDir);
  for (const char* name : kDataFiles) {
    std::optional<std::string> bytes = fetch_file(name);
    if (!bytes) continue;
    std::ofstream out(std::string(kDataDir) + "/" + name, std::ios::binary);
    out.write(bytes->data(), std::streamsize(bytes->size()));
  }
}

}  // namespace host::web
