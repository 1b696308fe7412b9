/*
 * Builds the data segment and hands out each subsystem's part of it by reference. The accessors go
 * through ds(), so a Binding must be standing before the first call.
 */
#include "src/frame/data_segment.h"

#include "src/frame/instance.h"

namespace zorban {

DataSegment::DataSegment() {
  link_assets(assets, this);
}

FrameData& frame_data() {
  return ds().frame;
}
DisplayData& display_data() {
  return ds().display;
}
AssetsData& assets_data() {
  return ds().assets;
}
WorldData& world_data() {
  return ds().world;
}
RuntimeData& runtime_data() {
  return ds().runtime;
}
UiData& ui_data() {
  return ds().ui;
}
DialogData& dialog_data() {
  return ds().dialog;
}
EditorData& editor_data() {
  return ds().editor;
}

}  // namespace zorban
