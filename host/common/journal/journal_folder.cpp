/*
 * Finds, names and prunes the kept sessions of one folder, with file names as the sole index.
 * Listing parses each name into a start time and a count, then uses lstat to gather sizes and the
 * files beside the journal. The order that listing gives, newest first, is what pruning relies on.
 * A new name is chosen by trying counts until one is free, and the snapshot and thumbnail names
 * are derived from the journal's.
 */
#include "host/common/journal/journal_folder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "host/common/files/quote.h"
#include "host/common/files/user_folder.h"
#include "host/common/files/write_file.h"

namespace host {

namespace {

namespace fs = std::filesystem;

constexpr std::string_view kJournalPrefix = "session-";
constexpr std::string_view kJournalEnd = ".journal";
constexpr std::string_view kSnapshotEnd = ".snap";
constexpr std::string_view kThumbnailEnd = ".thumb";

// The whole text must be one decimal number that fits an int: empty text, a trailing letter as in
// "12a", or an overflow all give false.
bool number(std::string_view text, int& value) {
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && error == std::errc() && end == text.data() + text.size();
}

// The start time and the count after it that a journal's name gives: session-YYYYMMDD-HHMMSS
// then -N from 2 on.
bool parse_name(std::string_view name, std::time_t& started, int& count) {
  if (!name.starts_with(kJournalPrefix) || !name.ends_with(kJournalEnd)) return false;
  name =
      name.substr(kJournalPrefix.size(), name.size() - kJournalPrefix.size() - kJournalEnd.size());
  // The stamp takes 15 characters: 8 for the date, a dash, and 6 for the time. Checking the size
  // first keeps the fixed positions below within the name.
  if (name.size() < 15 || name[8] != '-') return false;
  int date = 0, time = 0;
  if (!number(name.substr(0, 8), date) || !number(name.substr(9, 6), time)) return false;
  count = 1;
  // The first journal of a second has no suffix, so "-2" is the lowest one accepted; "-1" or a
  // bare "-" is refused.
  if (name.size() > 15 && (name[15] != '-' || !number(name.substr(16), count) || count < 2)) {
    return false;
  }
  // For 20240103 and 154210 the divisions give year 2024 (stored as 124), month 1 (stored as 0),
  // day 3, and 15:42:10.
  std::tm when{};
  when.tm_year = date / 10000 - 1900;
  when.tm_mon = date / 100 % 100 - 1;
  when.tm_mday = date % 100;
  when.tm_hour = time / 10000;
  when.tm_min = time / 100 % 100;
  when.tm_sec = time % 100;
  // A negative value makes mktime work out itself whether summer time was in force, as the name
  // holds local time without saying.
  when.tm_isdst = -1;
  started = std::mktime(&when);
  return started != std::time_t(-1);
}

bool regular(const std::string& path, struct stat& status) {
  // lstat does not follow a symbolic link, so a link is not regular even when its target is.
  return ::lstat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode);
}

struct Listed {
  KeptSession session;
  int count = 1;
};

}  // namespace

std::string journal_folder(const char* xdg_state_home, const char* home) {
  std::string state = user_folder(xdg_state_home, home, ".local/state");
  return state.empty() ? state : state + "/zorban/sessions";
}

std::vector<KeptSession> kept_sessions_newest_first(const std::string& folder) {
  std::vector<Listed> listed;
  std::error_code error;
  // With the error argument a folder that cannot be opened gives an end iterator, so the loop does
  // not run and the list is empty.
  for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
    std::string name = entry.path().filename().string();
    Listed item;
    struct stat status;
    std::string path = entry.path().string();
    if (!parse_name(name, item.session.started, item.count) || !regular(path, status)) continue;
    item.session.journal = path;
    // The journal's time and size must be taken here, because `status` is reused below for the
    // snapshot and the thumbnail.
    item.session.last_write = status.st_mtime;
    item.session.bytes = std::uintmax_t(status.st_size);
    std::string snapshot = kept_snapshot_path(path);
    if (regular(snapshot, status)) {
      item.session.snapshot = snapshot;
      item.session.bytes += std::uintmax_t(status.st_size);
    }
    std::string thumbnail = kept_thumbnail_path(path);
    if (regular(thumbnail, status)) {
      item.session.thumbnail = thumbnail;
      item.session.bytes += std::uintmax_t(status.st_size);
    }
    listed.push_back(std::move(item));
  }
  // Within one second the higher count started later, so -3 comes before -2, and the name without
  // a suffix comes last.
  std::sort(listed.begin(), listed.end(), [](const Listed& a, const Listed& b) {
    return a.session.started != b.session.started ? a.session.started > b.session.started
                                                  : a.count > b.count;
  });
  std::vector<KeptSession> sessions;
  for (Listed& item : listed) sessions.push_back(std::move(item.session));
  return sessions;
}

// The name is just found free, not reserved; the caller has to create the file in a way that fails
// if it has been taken since.
std::string new_journal_path(const std::string& folder, std::time_t now) {
  std::error_code error;
  fs::create_directories(folder, error);
  if (error) {
    throw DumpError("cannot make the folder " + quoted_path(folder) + ": " + error.message());
  }
  std::tm local{};
  ::localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::string base = folder + "/" + std::string(kJournalPrefix) + stamp;
  for (int count = 1;; ++count) {
    std::string path =
        base + (count > 1 ? "-" + std::to_string(count) : "") + std::string(kJournalEnd);
    struct stat status;
    // A link that points nowhere still counts as taken, since lstat looks at the link itself.
    if (::lstat(path.c_str(), &status) != 0 && errno == ENOENT) return path;
  }
}

namespace {

// `journal` must end in kJournalEnd, which is cut off by length without a check:
// "session-X.journal" becomes "session-X.snap".
std::string beside(const std::string& journal, std::string_view end) {
  return journal.substr(0, journal.size() - kJournalEnd.size()) + std::string(end);
}

}  // namespace

std::string kept_snapshot_path(const std::string& journal) {
  return beside(journal, kSnapshotEnd);
}

std::string kept_thumbnail_path(const std::string& journal) {
  return beside(journal, kThumbnailEnd);
}

void drop_oldest_sessions(const std::string& folder, std::size_t most, std::uintmax_t most_bytes) {
  std::vector<KeptSession> sessions = kept_sessions_newest_first(folder);
  std::uintmax_t bytes = 0;
  for (std::size_t i = 0; i < sessions.size(); ++i) {
    // The total includes sessions already dropped, so once it passes the limit every older one
    // goes too. With a limit of 200, sizes 80, 90, 50 and 10 add up to 80, 170, 220 and 230: the
    // last two are dropped, though the 10 alone would have fitted.
    bytes += sessions[i].bytes;
    // Index 0 is the newest, kept even when `most` is 0 or it is over the byte limit by itself.
    if (i == 0 || (i < most && bytes <= most_bytes)) continue;
    ::unlink(sessions[i].journal.c_str());
    for (const std::string* beside : {&sessions[i].snapshot, &sessions[i].thumbnail}) {
      if (!beside->empty()) ::unlink(beside->c_str());
    }
  }
}

}  // namespace host
