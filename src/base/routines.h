#pragma once
// The program's table of routines, which plays its code segment: a routine reference (a
// method-table slot, a handler field, an interrupt vector's offset) is a 16-bit index into it.
// A reference carries its routine's signature in its type, so a slot given a routine of
// another signature does not compile and a call needs no signature spelled out. Each entry
// keeps its routine's type as well: a reference made from raw bytes that names no routine, or a
// routine of another signature, is a program fault when called.

#include <string>
#include <type_traits>
#include <typeinfo>

#include "pc/fault.h"
#include "src/base/routine_list.h"

namespace zorban {

// The routines' numbers.
enum class Routine : u16 {
  none = 0,
#define ZORBAN_NUMBER(name, signature) name,
  ZORBAN_ROUTINES(ZORBAN_NUMBER)
#undef ZORBAN_NUMBER
      count
};

// Converts to the null reference of any signature.
struct NoRoutine {};

// Trivial, as the records holding it are: a reference nobody initialised holds whatever its
// bytes hold.
template <class Signature>
struct [[gnu::packed]] RoutineRef {
  u16 number;

  RoutineRef() = default;
  constexpr RoutineRef(NoRoutine) : number(0) {}
  constexpr explicit RoutineRef(u16 n) : number(n) {}
  constexpr explicit operator bool() const { return number != 0; }
  friend constexpr bool operator==(const RoutineRef&, const RoutineRef&) = default;
};
static_assert(sizeof(RoutineRef<void()>) == 2);

// The typed handle of each routine, named after it: routine::dialog_update.
namespace routine {
inline constexpr NoRoutine none;
#define ZORBAN_HANDLE(name, signature) \
  inline constexpr RoutineRef<signature> name{u16(Routine::name)};
ZORBAN_ROUTINES(ZORBAN_HANDLE)
#undef ZORBAN_HANDLE
}  // namespace routine

struct RoutineEntry {
  void (*fn)() = nullptr;
  const std::type_info* type = nullptr;
  const char* name = nullptr;
};

class RoutineTable {
 public:
  template <class Signature>
  void add(RoutineRef<Signature> r, const char* name, Signature* fn) {
    entries_[r.number] = {reinterpret_cast<void (*)()>(fn), &typeid(Signature), name};
  }
  const RoutineEntry& at(u16 number) const;

 private:
  RoutineEntry entries_[u16(Routine::count)];
};

// The whole table, put together by the program's top, which knows every routine.
const RoutineTable& routine_table();

// call(reference, args...): the parameters are the signature's own, so packed fields pass by
// value as words on a stack would, and references stay references.
template <class R, class... P>
R call(RoutineRef<R(P...)> r, std::type_identity_t<P>... args) {
  const RoutineEntry& e = routine_table().at(r.number);
  if (*e.type != typeid(R(P...))) {
    throw pc::ProgramFault(std::string("routine ") + e.name + " called with the wrong type");
  }
  return reinterpret_cast<R (*)(P...)>(e.fn)(args...);
}

}  // namespace zorban
