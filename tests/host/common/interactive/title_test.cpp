/*
 * Checks how session_title() builds the window title from a TitleState: the mode first, then
 * states such as paused or recording after commas, then any remarks after a dash.
 */
#include "host/common/interactive/title.h"

#include <gtest/gtest.h>

namespace host {
namespace {

TEST(WindowTitle, NamesTheModeAndTheWindowsState) {
  struct Case {
    TitleState state;
    const char* title;
  };
  // Two remarks are joined by a semicolon, the editor's before the notice; an empty notice adds no
  // dash.
  const Case cases[] = {
      {{.notice = ""}, "zorban: play"},
      {{.edit_mode = true, .notice = ""}, "zorban: edit"},
      {{.paused = true, .notice = ""}, "zorban: play, paused"},
      {{.edit_mode = true, .editor_unseen = true, .notice = ""},
       "zorban: edit - editor: the text screen is off"},
      {{.edit_mode = true, .paused = true, .editor_unseen = true, .notice = "screenshot saved: x"},
       "zorban: edit, paused - editor: the text screen is off; screenshot saved: x"},
      {{.notice = "screenshot saved: x"}, "zorban: play - screenshot saved: x"},
      {{.edit_mode = true, .recording = true, .notice = ""}, "zorban: edit, recording"},
      {{.replaying = true, .notice = ""}, "zorban: play, replaying"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title);
    EXPECT_EQ(session_title(c.state), c.title);
  }
}

}  // namespace
}  // namespace host
