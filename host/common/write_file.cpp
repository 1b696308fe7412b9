/*
 * Writes to the path with ".part" added and renames that over the path once it is complete.
 */
#include "host/common/write_file.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace host {

void write_file(const std::string& path, const std::string& bytes) {
  std::string temporary = path + ".part";
  std::FILE* f = std::fopen(temporary.c_str(), "wb");
  if (!f) throw DumpError("cannot write " + path + ": " + std::strerror(errno));
  bool written = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  // Closing comes first, so it happens after a short write too; buffered bytes may fail only here.
  written = std::fclose(f) == 0 && written;
  std::error_code error;
  if (written) std::filesystem::rename(temporary, path, error);
  if (!written || error) {
    std::filesystem::remove(temporary, error);
    throw DumpError("cannot write " + path);
  }
}

}  // namespace host
