/*
 * Writes a session's input to a journal as it happens, and gives up quietly after one warning if
 * that fails. The recording writer appends its text to a pending buffer, and flush() passes the
 * buffer to the store, which here is a file in the journal folder. Whether a writer exists is the
 * state that matters: begin() creates it, close() removes it, and recording calls do nothing
 * without it. Store calls that can fail run inside guarded(), which turns a DumpError into the end
 * of journalling.
 */
#include "host/common/journal/session_journal.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <ctime>
#include <filesystem>

#include "host/common/files/quote.h"
#include "host/common/files/write_file.h"
#include "host/common/runs/snapshot_choices.h"
#include "host/common/journal/journal_folder.h"
#include "host/common/journal/session_thumbnail.h"
#include "host/common/snapshots/machine_image.h"

namespace host {

namespace {

class FolderJournalStore : public JournalStore {
 public:
  explicit FolderJournalStore(std::string folder) : folder_(std::move(folder)) {}
  ~FolderJournalStore() override { close(); }

  std::string begin(const std::optional<Snapshot>& resume) override {
    path_ = new_journal_path(folder_, std::time(nullptr));
    std::string snapshot_file;
    if (resume) {
      // The snapshot is written before the journal is created, so a journal that refers to a
      // snapshot is never there without it.
      std::string kept = kept_snapshot_path(path_);
      std::vector<std::uint8_t> bytes = encode_snapshot(*resume);
      write_new_file(kept, std::string(bytes.begin(), bytes.end()));
      // Just the file name goes into the recording, not the folder's path.
      snapshot_file = std::filesystem::path(kept).filename().string();
    }
    // O_EXCL makes this fail rather than write into a file that took the name after it was found
    // free.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0666);
    if (fd_ < 0) {
      throw DumpError("cannot write " + quoted_path(path_) + ": " + std::strerror(errno));
    }
    // Pruning comes after the new journal is created, so that one counts towards the limits too.
    drop_oldest_sessions(folder_, kKeptSessions, kKeptSessionBytes);
    return snapshot_file;
  }

  void write(const std::string& text) override {
    // A write may take just part of the text, so the loop goes on from where it stopped; an
    // interrupted call is repeated.
    for (std::size_t at = 0; at < text.size();) {
      ssize_t n = ::write(fd_, text.data() + at, text.size() - at);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) {
        // A write that returns 0 sets no errno, so it is reported as a full disk.
        throw DumpError("cannot write " + quoted_path(path_) + ": " +
                        std::strerror(n < 0 ? errno : ENOSPC));
      }
      at += std::size_t(n);
    }
  }

  void close() override {
    if (fd_ >= 0) ::close(fd_);
    // The descriptor doubles as the open flag: at -1 a second close does nothing, thumbnails are
    // skipped and current() is empty.
    fd_ = -1;
  }

  void keep_thumbnail(const std::vector<std::uint32_t>& rgba) override {
    if (fd_ >= 0) write_thumbnail_file(kept_thumbnail_path(path_), rgba);
  }

  std::string current() const override { return fd_ >= 0 ? path_ : ""; }

 private:
  std::string folder_;
  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<JournalStore> folder_journal_store(std::string folder) {
  if (folder.empty()) return nullptr;
  return std::make_unique<FolderJournalStore>(std::move(folder));
}

SessionJournal::SessionJournal(std::unique_ptr<JournalStore> store,
                               std::function<void(std::string)> warn)
    : store_(std::move(store)), warn_(std::move(warn)) {}

SessionJournal::~SessionJournal() {
  // No ending is written here, so a journal destroyed without end() reads back as killed.
  close();
}

void SessionJournal::begin(const std::optional<Snapshot>& resume) {
  if (writer_) end("snapshot loaded", last_step_, std::nullopt);
  // If ending the previous run has just failed, warned_ is set by now and no new journal is begun.
  if (!store_ || warned_) return;
  guarded([&] {
    std::string snapshot_file = store_->begin(resume);
    // The writer's text is only collected here; nothing reaches the store until flush().
    writer_.emplace([this](const std::string& text) { pending_ += text; },
                    RecordingStart{resume, snapshot_file});
    last_step_ = resume ? resume->step : 0;
    flush();
  });
}

void SessionJournal::record(std::uint32_t step, const InputAction& action) {
  if (!writer_ || action.kind == InputAction::Kind::tick) return;
  guarded([&] {
    writer_->record(step, action);
    flush();
  });
}

void SessionJournal::checkpoint(std::uint32_t step, std::uint32_t machine_crc) {
  if (!writer_) return;
  guarded([&] {
    writer_->checkpoint(step, machine_crc);
    flush();
  });
}

void SessionJournal::at_step(const pc::Pc& pc, const zorban::ProgramMemory& memory,
                             std::uint32_t step) {
  last_step_ = step;
  // Every flush restarts the interval, including those for actions and other checkpoints. The
  // machine's checksum is therefore computed here only after a full interval with nothing written.
  if (!writer_ || Clock::now() - last_flush_ < kMarkInterval) return;
  checkpoint(step, machine_crc(pc, memory));
}

void SessionJournal::keep_thumbnail(const pc::Pc& pc) {
  if (!writer_) return;
  guarded([&] { store_->keep_thumbnail(thumbnail_of(pc, kRgbaBytes)); });
}

std::string SessionJournal::current() const {
  return store_ ? store_->current() : "";
}

void SessionJournal::end(std::string_view ending, std::uint32_t end_step,
                         std::optional<std::uint32_t> end_crc) {
  if (!writer_) return;
  guarded([&] {
    // The ending word goes in ahead of the recording's own end lines, and one flush hands over
    // both.
    pending_ += "# ended: " + std::string(ending) + "\n";
    writer_->finish(end_step, end_crc);
    flush();
  });
  close();
}

void SessionJournal::flush() {
  store_->write(pending_);
  // Reached only when the write succeeded; after a failure close() empties the buffer instead.
  pending_.clear();
  last_flush_ = Clock::now();
}

void SessionJournal::close() {
  writer_.reset();
  pending_.clear();
  if (store_) store_->close();
}

void SessionJournal::guarded(const std::function<void()>& write) {
  try {
    write();
  } catch (const DumpError& e) {
    // Closing first removes the writer, so later calls return early and the warning is not
    // repeated. Exceptions other than DumpError pass through.
    close();
    warned_ = true;
    warn_(std::string("the session's journal cannot be written (the session goes on): ") +
          e.what());
  }
}

}  // namespace host
