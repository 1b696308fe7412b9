/*
 * Turns the kept sessions of a folder into picker rows and finds the session behind a row again.
 * JournalFolderShelf::choices() refills listed_, and judge() and read() look a row up there by its
 * journal, so both need a choices() call first. Rows can be moved or mixed with others, as no
 * index is kept in them.
 */
#include "host/common/interactive/session_shelf.h"

#include <algorithm>

#include "host/common/files/quote.h"
#include "host/common/journal/session_thumbnail.h"

namespace host {

// Only JournalError is turned into a refusal. One thrown by `picture` is caught too, after the
// verdict was already loadable, so the handler sets the verdict again.
void judge_session(
    SnapshotChoice& choice, const std::function<ResumableSession()>& read,
    const std::function<std::vector<std::uint32_t>(const ResumableSession&)>& picture) {
  try {
    ResumableSession session = read();
    choice.verdict = SnapshotChoice::Verdict::loadable;
    choice.ending = session.ending;
    choice.step = session.script.end_step().value_or(0);
    choice.thumbnail = picture(session);
  } catch (const JournalError& e) {
    // The row names the session; the reason goes without the journal's name.
    std::string reason = e.what();
    // With a journal printed as "a.jnl", the reason "a.jnl: cut short" becomes "cut short"; a
    // reason that starts otherwise is kept whole.
    std::string name = printable_path(choice.journal) + ": ";
    if (reason.starts_with(name)) reason.erase(0, name.size());
    choice.verdict = SnapshotChoice::Verdict::damaged;
    choice.thumbnail.clear();
    choice.damage = reason;
  }
}

SnapshotChoice session_choice(const KeptSession& kept) {
  return {.name = "past session", .saved = session_when(kept), .journal = kept.journal};
}

std::size_t listed_session(const std::vector<KeptSession>& listed, const SnapshotChoice& choice) {
  auto kept = std::find_if(listed.begin(), listed.end(),
                           [&](const KeptSession& k) { return k.journal == choice.journal; });
  if (kept == listed.end()) {
    throw JournalError(printable_path(choice.journal) + ": no longer kept");
  }
  return std::size_t(kept - listed.begin());
}

JournalFolderShelf::JournalFolderShelf(std::string folder, std::function<std::string()> current)
    : folder_(std::move(folder)), current_(std::move(current)) {}

std::vector<SnapshotChoice> JournalFolderShelf::choices() {
  listed_.clear();
  std::vector<SnapshotChoice> choices;
  if (folder_.empty()) return choices;
  const std::string current = current_();
  for (KeptSession& kept : kept_sessions_newest_first(folder_)) {
    if (kept.journal == current) continue;
    choices.push_back(session_choice(kept));
    // Moved only after session_choice() has read it, as the move may empty its strings.
    listed_.push_back(std::move(kept));
  }
  return choices;
}

void JournalFolderShelf::judge(SnapshotChoice& choice, const std::string& dos_directory,
                               PixelFormat format) {
  judge_session(
      choice,
      [&] { return read_kept_session(listed_[listed_session(listed_, choice)], dos_directory); },
      [&](const ResumableSession& session) {
        return read_thumbnail_file(session.kept.thumbnail, format);
      });
}

ResumableSession JournalFolderShelf::read(const SnapshotChoice& choice,
                                          const std::string& dos_directory) {
  return read_kept_session(listed_[listed_session(listed_, choice)], dos_directory);
}

}  // namespace host
