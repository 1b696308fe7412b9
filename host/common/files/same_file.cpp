/*
 * Checks each output against all inputs and the outputs after it, and throws at the first clash.
 * Paths that name no file are passed over on either side.
 */
#include "host/common/files/same_file.h"

#include <sys/stat.h>

#include <filesystem>

#include "host/common/files/quote.h"

namespace host {

namespace {

bool names_a_file(const OptionPath& p) {
  return !p.path.empty() && p.path != "-";
}

// The caller has already made sure that the output names a file; only the other path is tested
// here.
void refuse_if_same(const OptionPath& output, const OptionPath& other, const char* what) {
  if (!names_a_file(other) || !same_file(output.path, other.path)) return;
  throw SameFileError(output.option + " and " + other.option + " name the same file " +
                      quoted_path(output.path) + ": " + what);
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  // stat follows symbolic links, so a link and its target count as one file, as do two hard links.
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) {
    // Inode numbers are unique only within one device, so both must agree.
    return sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  std::error_code ea, eb;
  // The part that exists is resolved and the rest tidied as text: /tmp/./new.png matches
  // /tmp/new.png.
  std::filesystem::path ra = std::filesystem::weakly_canonical(a, ea);
  std::filesystem::path rb = std::filesystem::weakly_canonical(b, eb);
  return !ea && !eb && ra == rb;
}

void check_outputs_apart(const std::vector<OptionPath>& inputs,
                         const std::vector<OptionPath>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (!names_a_file(outputs[i])) continue;
    for (const OptionPath& input : inputs) {
      refuse_if_same(outputs[i], input, "an output never replaces an input of the run");
    }
    // Starting at i + 1 tries each pair once and never an output against itself.
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      refuse_if_same(outputs[i], outputs[j], "two outputs would write one file");
    }
  }
}

}  // namespace host
