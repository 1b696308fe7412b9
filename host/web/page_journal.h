#pragma once
// The page's kept sessions: each session's journal (session_journal.h) handed to the page's
// script as it goes, which keeps it in the browser's storage (IndexedDB, site/journal.js),
// written at the browser's next turn rather than in the program's frame. A journal the
// browser did not keep is said at the next piece handed over.

#include <memory>
#include <optional>
#include <string>

#include "host/common/journal/resumable_session.h"
#include "host/common/journal/session_journal.h"
#include "pc/pc.h"

namespace host::web {

std::unique_ptr<JournalStore> page_journal_store();

// The program has ended: the journal's end lines, kept after it until the session goes on
// (an undo of the end), whose next piece takes them away.
void set_journal_tail(const std::string& lines);

// The game screen on show, kept as the journal's picture of its last frame.
void set_journal_thumbnail(const pc::Pc& pc);

// The page's Resume button, shown while a kept session is offered.
void show_resume_offer(bool shown);

// The session to offer at the start, read from the browser's storage and checked as the
// window's are: the one the user chose in the page's kept list, else the newest; none when
// none is kept. Throws JournalError.
std::optional<ResumableSession> newest_page_session();
// Whether the page was loaded to resume the session the user chose in its kept list.
bool resume_chosen();

}  // namespace host::web
