/*
 * Rebuilds a kept session from its journal and optional snapshot so it can be replayed. The script
 * is parsed first, then its header and code digest are checked, and after that the snapshot is
 * loaded and compared with the recorded start. Last comes the ending, which decides whether the
 * recorded end step is used or one is worked out from what was written. Failures along the way
 * become JournalError, so a caller has one type to catch.
 */
#include "host/common/journal/resumable_session.h"

#include <algorithm>
#include <cctype>
#include <string_view>

#include "host/common/files/quote.h"
#include "host/common/runs/recording.h"
#include "host/common/runs/snapshot_load.h"
#include "host/common/snapshots/code_digest.h"

namespace host {

namespace {

// The text without its last line.
std::string_view without_last_line(std::string_view text) {
  // The search starts before the final character, so a closing newline is not taken for the end of
  // the previous line: "a\nb\n" gives "a\n". Text of one line gives nothing.
  std::size_t end = text.rfind('\n', text.empty() ? 0 : text.size() - 2);
  return end == std::string_view::npos ? std::string_view{} : text.substr(0, end + 1);
}

// The journal's script; a last line cut short or damaged is left out with a note.
Script parse_journal(std::string_view text, const std::string& name,
                     std::optional<std::string>& note) {
  if (!text.empty() && text.back() != '\n') {
    text = without_last_line(text);
    note = name + ": its last line was cut short and is left out";
  }
  try {
    return parse_script_text(text, name);
  } catch (const ScriptError& whole) {
    // A note means the cut line has already been dropped. At most one line is ever left out, so an
    // error that remains is final.
    if (note) throw JournalError(whole.what());
    try {
      Script script = parse_script_text(without_last_line(text), name);
      note = std::string("its damaged last line is left out: ") + whole.what();
      return script;
    } catch (const ScriptError&) {
      // The error reported is the one from the whole text, not the one from the shortened retry.
      throw JournalError(whole.what());
    }
  }
}

// The word of the journal's `# ended:` line, or empty.
std::string ending_word(std::string_view text) {
  // The newline in front makes the match begin at the start of a line, and rfind takes the last
  // such line.
  constexpr std::string_view kEnded = "\n# ended: ";
  std::size_t at = text.rfind(kEnded);
  if (at == std::string_view::npos) return "";
  at += kEnded.size();
  // If no newline follows, the count is huge and substr stops at the end of the text.
  return std::string(text.substr(at, text.find('\n', at) - at));
}

// Two units at most: 250 gives "4 min 10 s", and 3725 gives "1 h 2 min" with the seconds dropped.
std::string duration(std::time_t seconds) {
  if (seconds < 60) return std::to_string(seconds) + " s";
  if (seconds < 3600) {
    return std::to_string(seconds / 60) + " min " + std::to_string(seconds % 60) + " s";
  }
  return std::to_string(seconds / 3600) + " h " + std::to_string(seconds / 60 % 60) + " min";
}

}  // namespace

ResumableSession read_kept_session(const KeptSession& kept, const std::string& dos_directory) {
  ResumableSession session;
  session.kept = kept;
  std::string name = printable_path(kept.journal);
  std::string text;
  try {
    text = read_script_file(kept.journal);
    session.script = parse_journal(text, name, session.note);
  } catch (const ScriptError& e) {
    throw JournalError(e.what());
  }
  const std::optional<RecordingHeader>& header = session.script.header();
  if (!header) throw JournalError(name + ": not a journal (no recording's header)");
  auto folded = [](std::string text) {
    // tolower is undefined for negative values, which a plain char may hold, hence the cast.
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
  };
  if (!header->code || folded(*header->code) != folded(code_digest())) {
    throw JournalError(name + ": made by another version of the program (code " +
                       quoted_input(header->code.value_or("none")) + "; this is code " +
                       code_digest() + ")");
  }
  try {
    if (!kept.snapshot.empty()) session.start = load_snapshot(kept.snapshot, dos_directory);
    // This also runs without a snapshot, so a fresh start is checked against the recording as
    // well.
    check_recording_start(session.script, kept.journal, session.start);
  } catch (const std::runtime_error& e) {
    throw JournalError(e.what());
  }
  std::string ended = ending_word(text);
  session.ended = ended;
  session.program_ended = ended == "escape" || ended == "closed" || ended == "fault";
  // Any word not listed here, such as one cut short to "esc", counts as killed.
  session.ending = ended == "escape"            ? "Escape"
                   : ended == "closed"          ? "closed"
                   : ended == "fault"           ? "a fault"
                   : ended == "snapshot loaded" ? "a snapshot loaded"
                                                : "killed";
  // A killed session's end is the furthest step it is known to have reached. Starting at 100, with
  // a last checkpoint at 340 and a last action at 352, it ends at 353: one past the action, so
  // that the replay still includes it.
  if (!session.script.end_step() || session.ending == "killed") {
    std::uint32_t end = session.start ? session.start->step : 0;
    if (!session.script.checkpoints().empty()) {
      end = std::max(end, session.script.checkpoints().rbegin()->first);
    }
    if (std::optional<std::uint32_t> last = session.script.last_action_step()) {
      end = std::max(end, *last + 1);
    }
    session.script.set_end_step(end);
  }
  return session;
}

std::string session_when(const KeptSession& kept) {
  std::tm local{};
  ::localtime_r(&kept.started, &local);
  char when[32];
  std::strftime(when, sizeof when, "%a %e %b %H:%M", &local);
  std::string text = when;
  // %e pads a one-digit day with a space, so "Sun  3 Jan" is brought down to single spaces.
  text.erase(
      std::unique(text.begin(), text.end(), [](char a, char b) { return a == ' ' && b == ' '; }),
      text.end());
  // The last write stands for the end of the session. It can be earlier than the start if the
  // clock was set back, and then the length is shown as 0 s.
  return text + ", " + duration(std::max<std::time_t>(0, kept.last_write - kept.started));
}

std::optional<ResumableSession> last_kept_session(const std::string& folder,
                                                  const std::string& dos_directory) {
  std::vector<KeptSession> kept = kept_sessions_newest_first(folder);
  if (kept.empty()) return std::nullopt;
  // Only the newest session is tried; if it is refused the error goes to the caller and no older
  // one is read.
  return read_kept_session(kept.front(), dos_directory);
}

}  // namespace host
