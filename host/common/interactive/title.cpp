/*
 * Builds the title in two parts: the mode and states joined by commas, then, after a dash, the
 * messages joined by a semicolon. Without a message the dash is left out.
 */
#include "host/common/interactive/title.h"

namespace host {

std::string session_title(const TitleState& state) {
  std::string title = state.edit_mode ? "zorban: edit" : "zorban: play";
  if (state.paused) title += ", paused";
  if (state.recording) title += ", recording";
  if (state.replaying) title += ", replaying";
  std::string messages;
  if (state.editor_unseen) messages = "editor: the text screen is off";
  if (!state.notice.empty()) messages += (messages.empty() ? "" : "; ") + state.notice;
  if (!messages.empty()) title += " - " + messages;
  return title;
}

}  // namespace host
