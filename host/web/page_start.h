#pragma once
// What the page's address asks for, read whole before anything runs: the script of
// `?script=URL`, or the recording of a link (`#r=`); the snapshot of `?state=URL`; the last
// step of `?steps=N` (or the script's end line). A script that is a recording is checked
// against the start given (a recording made from a snapshot needs that snapshot). Throws
// std::runtime_error naming what is wrong.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "host/common/runs/script.h"
#include "host/common/snapshots/snapshot.h"
#include "host/web/page.h"

namespace host::web {

// A script the page reads, by ?script=; a link's recording inflates to at most
// kMostLinkBytes (the page's script refuses one past it, and makes no link past it).
inline constexpr std::size_t kMostPageScriptBytes = 16 * 1024 * 1024;
inline constexpr std::size_t kMostLinkBytes = 1024 * 1024;

struct PageStart {
  std::optional<Script> script;
  std::optional<Snapshot> resume;
  std::optional<std::uint32_t> last_step;
  bool from_link = false;
  // What to tell the user before the run: a recording made by other code.
  std::optional<std::string> warning;
};

// The page's files (load_page_files) must be in place: a snapshot's trial load opens them.
PageStart read_page_start(const PageQuery& query, const std::string& link);

}  // namespace host::web
