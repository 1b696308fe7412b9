#pragma once
// The title of the window or the page: the program's mode and the session's state, so a user
// sees at a glance what the keys will do: "zorban: edit, paused - screenshot saved: PATH".

#include <string>

namespace host {

struct TitleState {
  bool edit_mode = false;
  bool paused = false;
  bool recording = false;
  bool replaying = false;
  // Edit mode's dialogs are on the text screen, which is not shown.
  bool editor_unseen = false;
  // A passing message (a screenshot saved, or why not).
  std::string notice;
  friend bool operator==(const TitleState&, const TitleState&) = default;
};

std::string session_title(const TitleState& state);

}  // namespace host
