/*
 * Hands the session's journal to the page's script piece by piece, and brings a kept session back
 * for resuming. PageJournalStore asks the script for a fault before it passes on a start or a
 * text, and throws one as DumpError. In the other direction newest_page_session has the script
 * write the stored session as files, which read_kept_session then reads.
 */
#include "host/web/page_journal.h"

#include <emscripten.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <memory>

#include "host/common/files/write_file.h"
#include "host/common/runs/snapshot_choices.h"
#include "host/common/journal/journal_folder.h"
#include "host/common/snapshots/machine_image.h"
#include "host/web/page_files.h"

namespace host::web {

namespace {

// Where the newest kept session is written for the program to read.
constexpr const char* kSessionsFolder = "/sessions";

// clang-format off
EM_JS(void, js_journal_begin, (const std::uint8_t* snapshot, int size), {
  zorbanPage.journalBegin(snapshot ? HEAPU8.slice(snapshot, snapshot + size) : null);
});

EM_JS(void, js_journal_write, (const char* text), {
  zorbanPage.journalWrite(UTF8ToString(text));
});

EM_JS(void, js_journal_tail, (const char* text), {
  zorbanPage.journalTail(UTF8ToString(text));
});

// allocateUTF8 takes its memory from the C heap, so the caller has to free the string; 0 means no
// fault.
EM_JS(char*, js_journal_fault, (), {
  const fault = zorbanPage.journalFault();
  return fault ? allocateUTF8(fault) : 0;
});

// Its start and last write in ms, and its bytes; 0 when none is kept.
EM_ASYNC_JS(int, js_read_newest_session, (double* times), {
  const session = await zorbanPage.readNewestSession();
  if (!session) return 0;
  HEAPF64[times >> 3] = session.started;
  HEAPF64[(times >> 3) + 1] = session.lastWrite;
  HEAPF64[(times >> 3) + 2] = session.bytes;
  return 1;
});

EM_JS(void, js_write_newest_session, (const char* path, const char* snapshot_path), {
  zorbanPage.writeNewestSession(UTF8ToString(path), UTF8ToString(snapshot_path));
});
// slice copies the w * h * 4 bytes, four to a pixel, so the caller's pixels may go once the call
// returns.
EM_JS(void, js_journal_thumbnail, (const std::uint32_t* pixels, int w, int h), {
  zorbanPage.journalThumbnail(HEAPU8.slice(pixels, pixels + w * h * 4), w, h);
});

EM_JS(int, js_resume_chosen, (), {
  return zorbanPage.resumeChosen() ? 1 : 0;
});

EM_JS(void, js_show_resume_offer, (int shown), {
  zorbanPage.showResumeOffer(shown !== 0);
});
// clang-format on

class PageJournalStore : public JournalStore {
 public:
  std::string begin(const std::optional<Snapshot>& resume) override {
    fail_where_faulted();
    if (!resume) {
      js_journal_begin(nullptr, 0);
      return "";
    }
    std::vector<std::uint8_t> bytes = encode_snapshot(*resume);
    js_journal_begin(bytes.data(), int(bytes.size()));
    return "session.snap";
  }

  void write(const std::string& text) override {
    fail_where_faulted();
    js_journal_write(text.c_str());
  }

  // Nothing is held open on this side: each text was handed over as it was written.
  void close() override {}

 private:
  static void fail_where_faulted() {
    // std::free matches the script's allocation and also runs when the throw below leaves the
    // function.
    std::unique_ptr<char, decltype(&std::free)> fault(js_journal_fault(), &std::free);
    if (fault) throw DumpError(fault.get());
  }
};

}  // namespace

std::unique_ptr<JournalStore> page_journal_store() {
  return std::make_unique<PageJournalStore>();
}

void set_journal_tail(const std::string& lines) {
  js_journal_tail(lines.c_str());
}

void set_journal_thumbnail(const pc::Pc& pc) {
  std::vector<std::uint32_t> pixels = thumbnail_of(pc, kRgbaBytes);
  js_journal_thumbnail(pixels.data(), kThumbnail.w, kThumbnail.h);
}

bool resume_chosen() {
  return js_resume_chosen() != 0;
}

void show_resume_offer(bool shown) {
  js_show_resume_offer(shown ? 1 : 0);
}

std::optional<ResumableSession> newest_page_session() {
  double times[3];
  if (!js_read_newest_session(times)) return std::nullopt;
  // The script counts in milliseconds and time_t in seconds, so 5999 becomes 5.
  KeptSession kept{.started = std::time_t(times[0] / 1000),
                   .last_write = std::time_t(times[1] / 1000),
                   .bytes = std::uintmax_t(times[2])};
  // Callers are promised JournalError, so a DumpError from making the path is turned into one.
  try {
    kept.journal = new_journal_path(kSessionsFolder, kept.started);
  } catch (const DumpError& e) {
    throw JournalError(e.what());
  }
  std::string snapshot = kept_snapshot_path(kept.journal);
  // This call does not wait as js_read_newest_session does, so it has to come after it; both paths
  // must be settled by now.
  js_write_newest_session(kept.journal.c_str(), snapshot.c_str());
  // A session begun fresh has no snapshot, so the field is set only where a file is found.
  if (std::filesystem::exists(snapshot)) kept.snapshot = snapshot;
  return read_kept_session(kept, kDataDir);
}

}  // namespace host::web
