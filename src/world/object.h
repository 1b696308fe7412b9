#pragma once
// Game objects: the OBJECT record shared by every class, its method-table layout, the base
// class's operations and the object-list insertion rule. A class is its method table plus its
// constructor's initial values; no class adds a field.

#include <cstddef>

#include "src/assets/animation_records.h"
#include "src/base/refs.h"
#include "src/base/routines.h"
#include "src/ui/rect.h"

namespace zorban {

struct OBJECT;

struct [[gnu::packed]] Table_OBJECT {
  RoutineRef<UpdateMethod> Update = routine::none;
  RoutineRef<DisplayMethod> Display = routine::none;
  RoutineRef<DefineMethod> Define = routine::none;
};

// A movement mode: its kind and the track it follows.
struct [[gnu::packed]] Mode {
  u8 bType = 0;
  u16 nTrack = 0;
};

inline constexpr int kModes = 16;

struct [[gnu::packed]] OBJECT {
  u16 nX;
  u16 nY;
  u16 nTime;  // compared as signed
  u16 nSpeed;
  u16 nPriority;
  u16 nFrame;
  RECT rInit;
  RECT rLimit;
  Far<OBJECT> lpNext;
  Far<OBJECT> lpPrev;
  u8 bOk;
  u8 bDisp;
  u16 lmMode;
  u16 nMode;
  u16 nPos;
  Mode Modes[kModes];
  SpriteRef lpFrame;
  Near<ANIMATION> pAnim;
  Near<ANIMINFO> pType;
  u16 nXoff;
  u16 nYoff;
  u16 nReflect;
  Near<Table_OBJECT> Mptr_OBJECT;
};

static_assert(sizeof(Mode) == 3);
static_assert(sizeof(OBJECT) == 108);
static_assert(offsetof(OBJECT, nPriority) == 8);
static_assert(offsetof(OBJECT, lpNext) == 28 && offsetof(OBJECT, lpPrev) == 32);
static_assert(offsetof(OBJECT, Modes) == 44 && offsetof(OBJECT, lpFrame) == 92);
static_assert(offsetof(OBJECT, Mptr_OBJECT) == 106);

// The object a link names: walkers follow the offset alone, and offset 0 ends a list.
inline Far<OBJECT> follow(Far<OBJECT> link) {
  return Far<OBJECT>::in_data_segment(link.near());
}

// Follows one list's links. The data segment holds fewer records than kMaxListNodes, so a walk
// that goes past it is going round a loop of links, which faults.
class ListWalk {
 public:
  static constexpr u32 kMaxListNodes = 65536 / sizeof(OBJECT) + 1;
  Far<OBJECT> next(Far<OBJECT> link) {
    if (++nodes_ > kMaxListNodes) throw pc::ProgramFault("an object list that never ends");
    return follow(link);
  }

 private:
  u32 nodes_ = 0;
};

// The near reference of a method table in the data segment.
Near<Table_OBJECT> table_ref(const Table_OBJECT& table);

// A zero-filled record, or null when the arena has no room; self is ignored.
Far<OBJECT> object_construct(Far<OBJECT> self);
void object_destroy(Far<OBJECT> self);
void object_init(Far<OBJECT> self);
// Links self after the first node from prev on whose priority is at most z (or the last).
void object_add(Far<OBJECT> self, Far<OBJECT> prev, u16 z);
void object_null(Far<OBJECT> self);
// The base class's Define: does nothing.
void object_null_define(Far<OBJECT> self, u16 nStX, u16 nMinY, u16 nMaxY, u16 nSpd);
void object_display(Far<OBJECT> self, u16 x, u16 y);

// Sets the method table and clears the links: the init of every class.
void init_object_record(Far<OBJECT> self, const Table_OBJECT& table);

}  // namespace zorban
