#pragma once
// The page's past sessions for the snapshot picker (session_shelf.h): the records the browser
// keeps (site/journal.js), each judged by its journal, read into the program's files while it is
// judged and taken away after, with the picture its record keeps.

#include <string>
#include <vector>

#include "host/common/interactive/session_shelf.h"

namespace host::web {

class PageSessionShelf : public SessionShelf {
 public:
  std::vector<SnapshotChoice> choices() override;
  void judge(SnapshotChoice& choice, const std::string& dos_directory, PixelFormat format) override;
  ResumableSession read(const SnapshotChoice& choice, const std::string& dos_directory) override;

 private:
  std::vector<KeptSession> listed_;
};

}  // namespace host::web
