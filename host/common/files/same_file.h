#pragma once
// Outputs never destroy inputs: an output path that names the same file as an input of the run,
// or as another output, is refused before the run, as tools that write media refuse to write
// over what they read.

#include <stdexcept>
#include <string>
#include <vector>

namespace host {

// A path given to an option ("--script", "--dump-png"); an empty path is no file, and "-" is
// standard output, which names no file.
struct OptionPath {
  std::string option;
  std::string path;
};

struct SameFileError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Two paths name the same file: by device and inode where both exist, by the absolute path
// with its links resolved otherwise (so a file an output is yet to create counts too). A
// character device, a pipe or a socket is no file two outputs could share: each takes both.
bool same_file(const std::string& a, const std::string& b);

// Throws SameFileError naming both options when an output names an input's file or another
// output's, or lies in an input that is a folder (the game's data). Numbered outputs
// (--dump-every's files) are given as their folder and the pattern of their names, so an input in
// that folder with such a name clashes too.
void check_outputs_apart(const std::vector<OptionPath>& inputs,
                         const std::vector<OptionPath>& outputs);

}  // namespace host
