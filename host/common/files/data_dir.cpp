#include "host/common/files/data_dir.h"

#include <filesystem>

namespace host {

namespace {

namespace fs = std::filesystem;

// The folder the running program is in; empty when the system does not say.
fs::path program_folder() {
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  return error ? fs::path() : program.parent_path();
}

}  // namespace

std::string default_data_dir() {
  fs::path folder = program_folder();
  std::error_code error;
  if (folder.empty() || fs::equivalent(folder, ZORBAN_BUILD_DIR, error)) return ZORBAN_DATA_DIR;
  return (folder / ZORBAN_INSTALLED_DATA_DIR).lexically_normal().string();
}

// Any program of the build (the tests' too) takes the build's module.
std::string module_dir() {
  fs::path folder = program_folder();
  std::error_code error;
  for (fs::path at = folder; !at.empty(); at = at.parent_path()) {
    if (fs::equivalent(at, ZORBAN_BUILD_DIR, error)) return ZORBAN_BUILD_DIR;
    if (at == at.root_path()) break;
  }
  if (folder.empty()) return ZORBAN_BUILD_DIR;
  return (folder / ZORBAN_INSTALLED_MODULE_DIR).lexically_normal().string();
}

}  // namespace host
