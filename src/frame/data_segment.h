#pragma once
// The program's one 64 KB data segment: every variable and static table, and the arena.
// A fresh DataSegment{} is the program's state at start; a copy is a complete snapshot.

#include "src/assets/assets_data.h"
#include "src/base/frame_data.h"
#include "src/dialog/dialog_data.h"
#include "src/display/display_data.h"
#include "src/editor/editor_data.h"
#include "src/runtime/runtime_data.h"
#include "src/ui/ui_data.h"
#include "src/world/world_data.h"

namespace zorban {

struct [[gnu::packed]] DataSegment {
  DataSegment();

  // Keeps offset 0, the null reference, from naming any record.
  u8 null_area[16] = {};
  FrameData frame;
  DisplayData display;
  AssetsData assets;
  WorldData world;
  RuntimeData runtime;
  UiData ui;
  DialogData dialog;
  EditorData editor;
};

static_assert(sizeof(DataSegment) <= 65536);

}  // namespace zorban
