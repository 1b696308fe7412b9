/*
 * Keeps or removes the snapshot file that a run's recording starts from, and passes the wish to
 * save a past clip on to the page's script.
 */
#include "host/web/page_clip.h"

#include <emscripten.h>

#include <cstdio>
#include <fstream>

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
    // A fresh start must not leave an earlier run's snapshot beside its recording.
    std::remove(kRecordingStartFile);
    return;
  }
  std::vector<std::uint8_t> bytes = encode_snapshot(*resume);
  std::ofstream(kRecordingStartFile, std::ios::binary)
      .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
}

void save_past_clip() {
  js_save_past_clip();
}

}  // namespace host::web
