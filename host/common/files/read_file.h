#pragma once
// A file that someone else may have made (a snapshot, a script, a settings file) read whole:
// opened once, without blocking (a FIFO or a device never holds the program up), and taken only
// when it is a regular file of at most a given size.

#include <cstddef>
#include <stdexcept>
#include <string>

namespace host {

// What is wrong with the file, without its name: "not a regular file", "larger than ...".
struct ReadFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// The file's bytes; throws ReadFileError.
std::string read_regular_file(const std::string& path, std::size_t most_bytes);

}  // namespace host
