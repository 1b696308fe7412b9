/*
 * Chooses the data folder by asking Linux, through /proc/self/exe, where the running program lies.
 */
#include "host/common/files/data_dir.h"

#include <filesystem>

namespace host {

std::string default_data_dir() {
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path program = fs::read_symlink("/proc/self/exe", error);
  if (error) return ZORBAN_DATA_DIR;
  fs::path folder = program.parent_path();
  // Compares the folders themselves, not their spelling; an error, such as a build folder that is
  // gone, counts as no match.
  if (fs::equivalent(folder, ZORBAN_BUILD_DIR, error)) return ZORBAN_DATA_DIR;
  return (folder / ZORBAN_INSTALLED_DATA_DIR).lexically_normal().string();
}

}  // namespace host
