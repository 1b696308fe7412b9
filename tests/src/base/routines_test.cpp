#include "src/base/routines.h"

#include <gtest/gtest.h>

#include <type_traits>

#include "tests/program_test.h"

namespace zorban {
namespace {

using Routines = ProgramTest;

// A slot takes only a routine of its own signature.
static_assert(std::is_assignable_v<RoutineRef<DefineMethod>&, decltype(routine::leafplat_define)>);
static_assert(!std::is_assignable_v<RoutineRef<DefineMethod>&, decltype(routine::object_null)>);
static_assert(!std::is_assignable_v<RoutineRef<ControlDisplay>&, decltype(routine::dialog_update)>);
static_assert(!std::is_constructible_v<RoutineRef<UpdateMethod>, RoutineRef<DisplayMethod>>);
static_assert(std::is_assignable_v<RoutineRef<DialogMethod>&, decltype(routine::none)>);

TEST_F(Routines, ACallThroughAReferenceOfTheWrongSignatureOrOfNoRoutineIsRefused) {
  // A reference made from raw bytes, as a corrupted slot would hold.
  EXPECT_THROW(call(RoutineRef<ErrorRoutine>{routine::key_handler.number}), pc::ProgramFault);
  EXPECT_THROW(call(RoutineRef<ErrorRoutine>{}), pc::ProgramFault);
  EXPECT_THROW(call(RoutineRef<ErrorRoutine>{u16(Routine::count)}), pc::ProgramFault);
  EXPECT_NO_THROW(call(routine::die));
}

}  // namespace
}  // namespace zorban
