/*
 * Offers the sessions the browser keeps as choices, and turns a chosen one back into a resumable
 * session. choices() asks the page for its list and fills listed_ in the page's own order, so a
 * position in listed_ is also the index the page's script is called with. judge() and read() look
 * their choice up in listed_, so choices() has to run first. Both go through read_past(), which
 * has the page write the files, reads them and removes them again.
 */
#include "host/web/page_sessions.h"

#include <emscripten.h>

#include <cstdint>
#include <ctime>
#include <filesystem>

#include "host/common/files/quote.h"

namespace host::web {

namespace {

// Where a past session's journal is read for the program while it is judged or resumed.
constexpr const char* kPastFolder = "/past";

// clang-format off
EM_ASYNC_JS(int, js_list_past_sessions, (), {
  return await zorbanPage.listPastSessions();
});

// Its start and last write in ms, and its bytes.
EM_JS(void, js_past_session_times, (int index, double* times), {
  const session = zorbanPage.pastSession(index);
  HEAPF64[times >> 3] = session.started;
  HEAPF64[(times >> 3) + 1] = session.lastWrite;
  HEAPF64[(times >> 3) + 2] = session.bytes;
});

// Its picture's RGBA bytes into `pixels` when it is w x h; false when it has none such.
EM_JS(int, js_past_thumbnail, (int index, std::uint32_t* pixels, int w, int h), {
  const thumbnail = zorbanPage.pastSession(index).thumbnail;
  if (!thumbnail || thumbnail.w !== w || thumbnail.h !== h) return 0;
  HEAPU8.set(thumbnail.bytes, pixels);
  return 1;
});

// The program waits here until the page's promise settles, so the files are in place or refused by
// the time this returns.
EM_ASYNC_JS(int, js_write_past_session, (int index, const char* path, const char* snapshot_path), {
  return await zorbanPage.writePastSession(index, UTF8ToString(path), UTF8ToString(snapshot_path))
      ? 1 : 0;
});
// clang-format on

// The session read from its files, which go again after.
ResumableSession read_past(const std::vector<KeptSession>& listed, const SnapshotChoice& choice,
                           const std::string& dos_directory) {
  std::size_t index = listed_session(listed, choice);
  // A copy, so the snapshot path set below stays out of listed_.
  KeptSession kept = listed[index];
  std::string snapshot = kept_snapshot_path(kept.journal);
  if (!js_write_past_session(int(index), kept.journal.c_str(), snapshot.c_str())) {
    throw JournalError(printable_path(kept.journal) + ": the browser no longer keeps it");
  }
  // The snapshot is optional: without its file the session is read from the journal alone.
  if (std::filesystem::exists(snapshot)) kept.snapshot = snapshot;
  // Removes both files on return and on a throw from read_kept_session alike. The error_code
  // overloads keep a failed removal from throwing out of the destructor.
  struct Removed {
    const KeptSession& kept;
    ~Removed() {
      std::error_code error;
      std::filesystem::remove(kept.journal, error);
      std::filesystem::remove(kept_snapshot_path(kept.journal), error);
    }
  } removed{kept};
  return read_kept_session(kept, dos_directory);
}

}  // namespace

std::vector<SnapshotChoice> PageSessionShelf::choices() {
  listed_.clear();
  std::vector<SnapshotChoice> choices;
  std::filesystem::create_directories(kPastFolder);
  int count = js_list_past_sessions();
  for (int i = 0; i < count; ++i) {
    double times[3];
    js_past_session_times(i, times);
    // The page's times are in milliseconds and time_t here counts seconds, so 2500 becomes 2, the
    // fraction dropped.
    KeptSession kept{
        .journal = std::string(kPastFolder) + "/session-" + std::to_string(i) + ".journal",
        .started = std::time_t(times[0] / 1000),
        .last_write = std::time_t(times[1] / 1000),
        .bytes = std::uintmax_t(times[2])};
    choices.push_back(session_choice(kept));
    listed_.push_back(std::move(kept));
  }
  return choices;
}

void PageSessionShelf::judge(SnapshotChoice& choice, const std::string& dos_directory,
                             PixelFormat format) {
  // The picture is fetched by a second lookup of the choice; an empty vector stands for a session
  // without one of the kThumbnail size.
  judge_session(
      choice, [&] { return read_past(listed_, choice, dos_directory); },
      [&](const ResumableSession&) {
        std::vector<std::uint32_t> pixels(std::size_t(kThumbnail.w) * kThumbnail.h);
        if (!js_past_thumbnail(int(listed_session(listed_, choice)), pixels.data(), kThumbnail.w,
                               kThumbnail.h)) {
          return std::vector<std::uint32_t>{};
        }
        // The bytes R, G, B, A lie in memory in that order, so a little-endian word holds red
        // lowest: 0xFF332211 gives red 0x11, green 0x22, blue 0x33, and alpha is dropped.
        for (std::uint32_t& pixel : pixels) {
          pixel = pixel_of(
              {std::uint8_t(pixel), std::uint8_t(pixel >> 8), std::uint8_t(pixel >> 16)}, format);
        }
        return pixels;
      });
}

ResumableSession PageSessionShelf::read(const SnapshotChoice& choice,
                                        const std::string& dos_directory) {
  return read_past(listed_, choice, dos_directory);
}

}  // namespace host::web
