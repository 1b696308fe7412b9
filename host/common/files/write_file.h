#pragma once
// Files the hosts write (dumps, screenshots, snapshots). A regular file is replaced whole: a
// new file of a unique name is written next to it, then renamed over it, so a failed write
// leaves the old file as it was and no file of the user's is taken for a temporary. What is
// not a regular file (a FIFO, a device, a symbolic link) is written through, never renamed
// over. The name "-" is standard output.

#include <sys/types.h>

#include <stdexcept>
#include <string>

namespace host {

// The process's file mode mask: a new file's mode is 0666 without it.
mode_t current_umask();

struct DumpError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

inline constexpr const char* kStandardOutput = "-";

// Throws DumpError naming the file and the system's reason when it cannot be written, or
// when it is a file this process may not write (as copying over it would be refused).
void write_file(const std::string& path, const std::string& bytes);
// Writes a file that does not exist yet: throws DumpError when anything (a file, a symbolic
// link) has the name already, or when it cannot be written, leaving no part of it behind.
void write_new_file(const std::string& path, const std::string& bytes);
// Before a run: throws DumpError when the path can plainly not be written (no name, a folder,
// a file this process may not write, a missing or read-only folder), so that a bad path
// costs no run.
void check_output_path(const std::string& path);

}  // namespace host
