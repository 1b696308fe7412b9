#pragma once
// Files the hosts write (dumps, screenshots) are replaced whole: a temporary is written next
// to the file, then renamed over it, so a failed write leaves the old file as it was.

#include <stdexcept>
#include <string>

namespace host {

struct DumpError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Throws DumpError naming the file when it cannot be written.
void write_file(const std::string& path, const std::string& bytes);

}  // namespace host
