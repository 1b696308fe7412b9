#pragma once
// The program's table of routines, which plays its code segment: a routine reference (a
// method-table slot, a handler field, an interrupt vector's offset) is an index into it.
// Each entry keeps the routine's type, and a call through a reference of the wrong type is
// refused, so a bad slot fails loudly instead of running with the wrong arguments.

#include <stdexcept>
#include <string>
#include <typeinfo>

#include "src/base/word.h"

namespace zorban {

// clang-format off
enum class Routine : u16 {
  none = 0,
  // frame
  key_handler,
  clk_handler,
  // display
  // world
  object_null,
  object_display,
  leafplat_update,
  leafplat2_update,
  leafplat_display,
  leafplat_define,
  player_update,
  player_define,
  // runtime
  die,
  // ui
  control_destroy,
  control_control,
  control_display,
  control_set,
  control_getfocus,
  control_settitle,
  text_display,
  text_set,
  text_getfocus,
  textedit_control,
  textedit_display,
  textedit_set,
  textedit_getfocus,
  num_display,
  num_set,
  num_getfocus,
  numedit_control,
  numedit_set,
  button_control,
  button_display,
  listbox_destroy,
  listbox_control,
  listbox_display,
  listbox_add,
  listbox_remove,
  listbox_setdata,
  listbox_getitem,
  listbox_getcurrent,
  // dialog
  dialog_destroy,
  dialog_update,
  dialog_display,
  DONOTHING,
  // editor
  MouseInt,
  InitMenu,
  Select,
  ChangeUpdate,
  Stop,
  count
};
// clang-format on

struct RoutineEntry {
  void (*fn)() = nullptr;
  const std::type_info* type = nullptr;
  const char* name = nullptr;
};

template <class Fn>
RoutineEntry routine_entry(const char* name, Fn* fn) {
  return {reinterpret_cast<void (*)()>(fn), &typeid(Fn), name};
}

class RoutineTable {
 public:
  void add(Routine r, RoutineEntry e) { entries_[u16(r)] = e; }
  const RoutineEntry& at(Routine r) const;

 private:
  RoutineEntry entries_[u16(Routine::count)];
};

// Each subsystem adds its own routines.
void add_frame_routines(RoutineTable& t);
void add_display_routines(RoutineTable& t);
void add_world_routines(RoutineTable& t);
void add_runtime_routines(RoutineTable& t);
void add_ui_routines(RoutineTable& t);
void add_dialog_routines(RoutineTable& t);
void add_editor_routines(RoutineTable& t);

// The whole table, put together by the program's top.
const RoutineTable& routine_table();

#define ZORBAN_ROUTINE(table, name) (table).add(Routine::name, routine_entry(#name, &name))

template <class Fn>
struct RoutineCaller;

template <class R, class... P>
struct RoutineCaller<R(P...)> {
  static R run(Routine r, P... args) {
    const RoutineEntry& e = routine_table().at(r);
    if (*e.type != typeid(R(P...))) {
      throw std::logic_error(std::string("routine ") + e.name + " called with the wrong type");
    }
    return reinterpret_cast<R (*)(P...)>(e.fn)(args...);
  }
};

// call<Signature>(routine, args...): the parameters are the signature's own, so packed fields
// pass by value as words on a stack would, and references stay references.
template <class Fn>
inline constexpr auto call = &RoutineCaller<Fn>::run;

}  // namespace zorban
