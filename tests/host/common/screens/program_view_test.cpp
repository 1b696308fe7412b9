/*
 * Sets the program's own data segment to editor states and compares the view the host reads from
 * it. Outside edit mode there is no view; within it the type, the mode and the selected object
 * come back by name. A selection that points at no object of the data segment is left out, and the
 * view still comes.
 */
#include "host/common/screens/program_view.h"

#include <gtest/gtest.h>

#include "src/dialog/dialog.h"
#include "src/runtime/malloc.h"
#include "src/world/createob.h"
#include "src/world/scene.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

using ProgramView = ProgramTest;

TEST_F(ProgramView, TheEditorsStateIsReadAsTheProgramLeftIt) {
  init_mem();
  BuildScene();
  EXPECT_EQ(host::editor_view(ds()), std::nullopt) << "play mode";
  ds().world.play.bEdit = 1;
  EditorData& e = ds().editor;
  EXPECT_TRUE(host::editor_view(ds())->no_dialog);
  e.pDialog = dialog_construct(near_of(&ds().dialog.menu.header));
  e.nType = 1;
  e.bObjMove = 1;
  Far<OBJECT> leaf = CreateObject(kTypeLeafplat2, 10, 20);
  leaf->nSpeed = 7;
  e.lpSelObj = leaf;
  e.bObjSel = 1;
  EXPECT_EQ(host::editor_view(ds()),
            (host::EditorView{.new_type = "LEAFPLAT2",
                              .editing_objects = true,
                              .selected = host::EditorView::Selected{"LEAFPLAT2", 7}}));

  struct Case {
    const char* name;
    Far<OBJECT> selection;
  };
  // Offset FFF0h leaves 16 bytes of a 64 KB segment. The second case keeps the leaf's own offset,
  // so its segment alone is what rules it out.
  const Case kBroken[] = {
      {"past the segment's end", {0xFFF0, kDataSegment}},
      {"in another segment", {leaf.off, u16(kDataSegment + 1)}},
      {"null", {0, 0}},
  };
  for (const Case& c : kBroken) {
    SCOPED_TRACE(c.name);
    e.lpSelObj = c.selection;
    std::optional<host::EditorView> view = host::editor_view(ds());
    ASSERT_TRUE(view);
    EXPECT_EQ(view->selected, std::nullopt);
  }
  e.nType = -2;
  EXPECT_EQ(host::editor_view(ds())->new_type, "type -2");
}

}  // namespace
}  // namespace zorban
