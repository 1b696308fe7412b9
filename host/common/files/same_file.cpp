/*
 * Refuses a run whose output paths would overwrite one of its inputs or each other.
 * check_outputs_apart compares each output that names a file with every input, then with the
 * outputs after it; the first clash throws. The comparison asks the system for file identity, and
 * falls back on resolved paths when a file does not exist yet.
 */
#include "host/common/files/same_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <filesystem>

#include "host/common/files/quote.h"

namespace host {

namespace {

bool names_a_file(const OptionPath& p) {
  return !p.path.empty() && p.path != "-";
}

// A terminal, /dev/null or a pipe takes each writer's bytes in turn, so no output replaces
// another's there.
bool is_stream(const struct stat& s) {
  return S_ISCHR(s.st_mode) || S_ISFIFO(s.st_mode) || S_ISSOCK(s.st_mode);
}

// The absolute path with every link and dot resolved as far as the path exists.
std::filesystem::path resolved(const std::string& path, std::error_code& error) {
  // Made absolute first, since weakly_canonical can leave a path relative when none of it exists.
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  return error ? absolute : std::filesystem::weakly_canonical(absolute, error);
}

// Whether the path lies inside the folder (at any depth).
bool lies_in(const std::string& path, const std::string& folder) {
  struct stat s;
  if (::stat(folder.c_str(), &s) != 0 || !S_ISDIR(s.st_mode)) return false;
  std::error_code ep, ef;
  std::filesystem::path p = resolved(path, ep), f = resolved(folder, ef);
  if (ep || ef) return false;
  // Compared name by name, not as text: /a/b/c lies in /a/b but /a/bc does not. The folder itself
  // does not count, as in_path is then at its end.
  auto [in_folder, in_path] = std::mismatch(f.begin(), f.end(), p.begin(), p.end());
  return in_folder == f.end() && in_path != p.end();
}

void refuse_if_same(const OptionPath& output, const OptionPath& other, const char* what) {
  if (!names_a_file(other) || !same_file(output.path, other.path)) return;
  throw SameFileError(output.option + " and " + other.option + " name the same file " +
                      quoted_path(output.path) + ": " + what);
}

void refuse_if_inside(const OptionPath& output, const OptionPath& input) {
  if (!names_a_file(input) || !lies_in(output.path, input.path)) return;
  throw SameFileError(output.option + " " + quoted_path(output.path) + " lies in the folder of " +
                      input.option + " " + quoted_path(input.path) +
                      ": an output never replaces an input of the run");
}

}  // namespace

bool same_file(const std::string& a, const std::string& b) {
  struct stat sa, sb;
  if (::stat(a.c_str(), &sa) == 0 && ::stat(b.c_str(), &sb) == 0) {
    // Hard links count as the same file too, since they share device and inode.
    return !is_stream(sa) && sa.st_dev == sb.st_dev && sa.st_ino == sb.st_ino;
  }
  std::error_code ea, eb;
  std::filesystem::path ra = resolved(a, ea), rb = resolved(b, eb);
  return !ea && !eb && ra == rb;
}

void check_outputs_apart(const std::vector<OptionPath>& inputs,
                         const std::vector<OptionPath>& outputs) {
  for (std::size_t i = 0; i < outputs.size(); ++i) {
    if (!names_a_file(outputs[i])) continue;
    for (const OptionPath& input : inputs) {
      refuse_if_same(outputs[i], input, "an output never replaces an input of the run");
      refuse_if_inside(outputs[i], input);
    }
    // Starting at i + 1 meets each pair once and never compares an output with itself.
    for (std::size_t j = i + 1; j < outputs.size(); ++j) {
      refuse_if_same(outputs[i], outputs[j], "two outputs would write one file");
    }
  }
}

}  // namespace host
