#include "host/common/files/data_dir.h"

#include <filesystem>

namespace host {

namespace {

// `in_build` for a program in the build's top folder, otherwise `installed` from the
// program's folder.
std::string beside_program(const std::string& in_build, const std::string& installed) {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return in_build;
  fs::path folder = program.parent_path();
  if (fs::equivalent(folder, ZORBAN_BUILD_DIR, error)) return in_build;
  return (folder / installed).lexically_normal().string();
}

}  // namespace

std::string default_data_dir() {
  return beside_program(ZORBAN_DATA_DIR, ZORBAN_INSTALLED_DATA_DIR);
}

std::string module_dir() {
  return beside_program(ZORBAN_BUILD_DIR, ZORBAN_INSTALLED_MODULE_DIR);
}

}  // namespace host
