#pragma once
// What the hosts show of the program's own state: its mode, whether the editor draws its
// cursor at the mouse's position, and the editor's state for the status strip. Read from the
// data segment the host was given, never written.

#include <cstdint>
#include <optional>
#include <string>

#include "src/frame/data_segment.h"

namespace host {

bool in_edit_mode(const zorban::DataSegment& ds);
// Edit mode with "Move the objects" on: the cursor picture is drawn each frame.
bool draws_mouse_cursor(const zorban::DataSegment& ds);

// The class whose method table the object has (OBJECT, LEAFPLAT, LEAFPLAT2, PLAYER); null
// for a table of no class.
const char* object_class_name(const zorban::DataSegment& ds, const zorban::OBJECT& object);

// The editor's state in edit mode.
struct EditorView {
  // The class F1 and F2 choose, which the mouse creates: nType's class name, or its number
  // when it names none.
  std::string new_type{};
  // "Move the objects" is on: the outlines are drawn and F1, F2, F5 and F6 act.
  bool editing_objects = false;
  // "Move the map" is on: the arrow keys scroll the map.
  bool moving_map = false;
  // No dialog is current: the one asked for found no room in the arena.
  bool no_dialog = false;
  struct Selected {
    std::string class_name{};  // "?" for a table of no class
    std::uint16_t speed = 0;
    friend bool operator==(const Selected&, const Selected&) = default;
  };
  // None when nothing is selected, or the selection names no record of the data segment.
  std::optional<Selected> selected{};
  friend bool operator==(const EditorView&, const EditorView&) = default;
};

// None in play mode.
std::optional<EditorView> editor_view(const zorban::DataSegment& ds);

}  // namespace host
