/*
 * Parses the settings into a copy of the caller's options and hands the copy back only when no
 * line had a problem. The path is checked first, then the text is read whole and taken line by
 * line. A bad line adds its problem and the loop goes on, so one call reports them together.
 */
#include "host/sdl/settings_file.h"

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "host/common/files/quote.h"

namespace host::sdl {

namespace {

std::string_view trimmed(std::string_view s) {
  // The file is read in binary, so a CRLF line still ends in `\r` here.
  const char* space = " \t\r";
  std::size_t first = s.find_first_not_of(space);
  if (first == std::string_view::npos) return {};
  return s.substr(first, s.find_last_not_of(space) - first + 1);
}

std::string_view unquoted(std::string_view value) {
  // The size test leaves a lone `"`, which is both first and last character, as it stands.
  if (value.size() >= 2 && value.front() == '"' && value.back() == '"') {
    return value.substr(1, value.size() - 2);
  }
  return value;
}

}  // namespace

std::vector<std::string> read_settings_file(const std::string& path, bool required,
                                            const std::set<std::string>& given,
                                            WindowOptions& options) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::file_status status = fs::status(path, error);
  if (!fs::exists(status)) {
    if (required) return {printable_path(path) + ": no such file"};
    return {};
  }
  if (!fs::is_regular_file(status)) return {printable_path(path) + ": not a regular file"};
  if (fs::file_size(path, error) > kSettingsFileLimitBytes || error) {
    return {printable_path(path) + ": larger than 64 KB, not a settings file"};
  }
  std::ifstream in(path, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  // An empty file passes: inserting nothing sets the failbit of `text`, not of `in`.
  if (!in) return {printable_path(path) + ": cannot be read"};

  WindowOptions read = options;
  std::vector<std::string> problems;
  std::map<std::string, int> first_line;
  std::string line;
  for (int number = 1; std::getline(text, line); ++number) {
    std::string at = printable_path(path) + ":" + std::to_string(number) + ": ";
    std::string_view content = trimmed(line);
    if (content.empty() || content.front() == '#') continue;
    std::size_t equals = content.find('=');
    if (equals == std::string_view::npos) {
      problems.push_back(at + "not a `setting = value` line");
      continue;
    }
    std::string name(trimmed(content.substr(0, equals)));
    std::string_view value = unquoted(trimmed(content.substr(equals + 1)));
    // Tried on a copy, so a refused value leaves no trace in `read` and one for a `given` setting
    // can be checked, then dropped.
    WindowOptions trial = read;
    if (auto problem = apply_setting(trial, name, value)) {
      problems.push_back(at + *problem);
      continue;
    }
    auto [first, fresh] = first_line.emplace(name, number);
    if (!fresh) {
      problems.push_back(at + name + " is set again (first on line " +
                         std::to_string(first->second) + ")");
      continue;
    }
    if (!given.contains(name)) read = trial;
  }
  if (problems.empty()) options = read;
  return problems;
}

}  // namespace host::sdl
