#include "host/web/page_clip.h"

#include <emscripten.h>

#include <filesystem>
#include <string>

#include "host/common/files/write_file.h"

namespace host::web {

namespace {

// clang-format off
EM_JS(void, js_save_past_clip, (), {
  zorbanPage.saveClip("last");
});
// clang-format on

}  // namespace

void keep_recording_start(const std::optional<Snapshot>& resume) {
  if (!resume) {
    std::filesystem::remove(kRecordingStartFile);
    return;
  }
  std::vector<std::uint8_t> bytes = encode_snapshot(*resume);
  write_file(kRecordingStartFile, std::string(bytes.begin(), bytes.end()));
}

void save_past_clip() {
  js_save_past_clip();
}

}  // namespace host::web
