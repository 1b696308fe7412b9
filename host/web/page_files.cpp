/*
 * Copies the listed data files from the page into kDataDir, each fetched under a size limit, and
 * puts a readable name in place of the path that opens a message.
 */
#include "host/web/page_files.h"

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "host/common/files/quote.h"
#include "host/web/page.h"

namespace host::web {

namespace {
constexpr const char* kDataFiles[] = {"panel.pcx"};
// Well above the panel picture's size.
constexpr std::size_t kMostDataFileBytes = 1024 * 1024;
}  // namespace

void load_page_files() {
  std::filesystem::create_directories(kDataDir);
  for (const char* name : kDataFiles) {
    std::optional<std::string> bytes = fetch_file(name, kMostDataFileBytes);
    if (!bytes) continue;
    std::ofstream out(std::string(kDataDir) + "/" + name, std::ios::binary);
    out.write(bytes->data(), std::streamsize(bytes->size()));
  }
}

std::string named_as(std::string message, const char* path, const std::string& name) {
  std::string prefix = std::string(path) + ":";
  // The length less one leaves the colon standing: "/data/a: bad" becomes "b: bad" where
  // printable_path gives b.
  if (message.starts_with(prefix)) message.replace(0, prefix.size() - 1, printable_path(name));
  return message;
}

}  // namespace host::web
