#pragma once
// The control base class: construction, the base routines and the calling conventions of the
// method table. A method takes the control's far pointer first.

#include "pc/regs.h"
#include "src/ui/control_records.h"

namespace zorban {

// The result of Control when Enter is down: the dialog runs its click step.
inline constexpr u16 kClickResult = 4;
// Results of Control besides the click result.
inline constexpr u16 kNothing = 0;
inline constexpr u16 kChanged = 1;
inline constexpr u16 kFocusForward = 2;
inline constexpr u16 kFocusBackward = 3;

// Display styles.
inline constexpr u16 kStyleNormal = 0;
inline constexpr u16 kStyleCurrent = 1;
inline constexpr u16 kStylePressed = 2;

// A control's record seen as its class.
template <class T>
T& as(Far<CONTROL> self) {
  return *Far<T>{self.off, self.seg};
}

inline Far<CONTROL> far_control(Near<CONTROL> n) {
  return Far<CONTROL>::in_data_segment(n);
}

// The control's method table.
inline const Table_CONTROL& methods(Far<CONTROL> self) {
  return *self->Mptr_CONTROL;
}

// Allocates a zeroed record of nSize bytes with its method table and placement; null when
// the arena has no room. Every class's constructor starts here.
Near<CONTROL> control_allocate(u16 nSize, Near<Table_CONTROL> table, u16 nX, u16 nY, u16 ncX,
                               u16 ncY);

// The owning dialog is passed as the first argument and not used.
Near<CONTROL> control_construct(pc::FarAddr dummy, u16 nX, u16 nY, u16 ncX, u16 ncY);

void control_destroy(Far<CONTROL> self);
u16 control_control(Far<CONTROL> self);
void control_display(Far<CONTROL> self, u16 nX, u16 nY, u16 nStyle);
void control_set(Far<CONTROL> self, u16 wValue);
u16 control_getfocus(Far<CONTROL> self, u16 nDirection);
void control_settitle(Far<CONTROL> self, Near<char> szTitle);

}  // namespace zorban
