#pragma once
// The editor subsystem's part of the data segment: the menu's flags, the mouse's cursor, drag
// mode and selection, the type of new objects, and the mouse driver's saved state.

#include "src/base/refs.h"
#include "src/world/object.h"

namespace zorban {

struct DIALOG;
struct MAP;

// Drag modes of the left button; each also picks the cursor picture.
inline constexpr u8 kDragObject = 1;  // the object and both its rectangles
inline constexpr u8 kDragInit = 2;    // rInit alone
inline constexpr u8 kSizeInit = 3;    // rInit's right and bottom edges
inline constexpr u8 kSizeLimit = 4;   // rLimit's right and bottom edges

struct [[gnu::packed]] EditorData {
  // The current dialog, from the entry into edit mode on.
  Near<DIALOG> pDialog;
  // Objects keep moving in edit mode ("Update:" "On").
  u16 bUpdate = 0;
  // The map moves with the arrow keys ("Move the map"); only "STOP" clears it.
  u16 bMapMove = 0;
  // Objects are edited with the mouse ("Move the objects"); only "STOP" clears it.
  u16 bObjMove = 0;
  // Class of new objects and of retyped ones: 0 or 1.
  i16 nType = 0;
  // The cursor, in back-buffer pixels; the driver's position replaces it at start-up.
  i16 nEditX = 100;
  i16 nEditY = 100;
  u8 nEditMode = kDragObject;
  // Priority of the objects the mouse creates.
  u16 nPrio = 1;
  // The layer the mouse works on: none until the first edit-mode frame.
  Far<MAP> lpSelMap;
  Far<OBJECT> lpSelObj;
  u8 bObjSel = 0;
  // Holds an object's fields while it is retyped.
  OBJECT objstore = {};
  // The mouse driver's state from before start-up, handed back at the end.
  u8 mousebuffer[768] = {};
};

// The bound instance's editor part.
EditorData& editor_data();

}  // namespace zorban
