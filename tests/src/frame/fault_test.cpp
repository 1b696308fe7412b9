// The program's memory changed under it, as a crafted snapshot changes it: whatever the program
// follows from memory is checked where it is resolved, and the run stops with a program fault.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <sstream>
#include <string>

#include "host/common/runs/script.h"
#include "host/common/runs/script_steps.h"
#include "src/dialog/dialog_records.h"
#include "src/frame/instance.h"
#include "src/world/mapo.h"
#include "src/world/world_data.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

constexpr std::uint32_t kChangeStep = 30;
constexpr std::uint32_t kLastStep = 60;

using Change = std::function<void(DataSegment&)>;

// Plays a script and changes the data segment once, at one poll point, before the frame after.
class ChangingHost : public pc::Host {
 public:
  ChangingHost(const std::string& script, Change change)
      : script_(parse(script), kLastStep), change_(std::move(change)) {}
  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    if (point == pc::PollPoint::frame_shown && script_.step() == kChangeStep) {
      change_(*ds_);
      ds_ = nullptr;
    }
    script_.at_poll_point(pc, point);
  }
  void set_data_segment(DataSegment& ds) { ds_ = &ds; }

 private:
  static host::Script parse(const std::string& text) {
    std::istringstream in(text);
    return host::parse_script(in, "script");
  }
  host::ScriptHost script_;
  Change change_;
  DataSegment* ds_ = nullptr;
};

// The fault's message, or "" when the run reached its last step without one.
std::string run_with_change(const std::string& script, const Change& change) {
  auto memory = std::make_unique<ProgramMemory>();
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  ChangingHost host(script, change);
  host.set_data_segment(memory->ds);
  try {
    host::run_to_last_step(pc, host, *memory);
  } catch (const pc::ProgramFault& fault) {
    return fault.what();
  }
  return "";
}

OBJECT& first_object(DataSegment& ds) {
  return *follow(ds.world.map3.obFirst.lpNext);
}

// Every object of map3 with an animation has its animation record changed.
void change_animations(DataSegment& ds, const std::function<void(ANIMATION&)>& change) {
  ListWalk walk;
  for (Far<OBJECT> o = walk.next(ds.world.map3.obFirst.lpNext); !o.null();
       o = walk.next(o->lpNext)) {
    if (o->pAnim) change(*o->pAnim);
  }
}

struct FaultCase {
  const char* name;
  Change change;
  const char* fault;  // a part of the fault's message
};

const FaultCase kFaultCases[] = {
    {"object with a null method table", [](DataSegment& ds) { first_object(ds).Mptr_OBJECT = {}; },
     "null near reference followed"},
    {"method table naming no routine",
     [](DataSegment& ds) { ds.world.TableAddr_PLAYER.Display = RoutineRef<DisplayMethod>{0x7FFF}; },
     "call through routine reference 32767, where no routine lies"},
    {"method table naming a routine of another signature",
     [](DataSegment& ds) {
       ds.world.TableAddr_PLAYER.Update = RoutineRef<UpdateMethod>{routine::key_handler.number};
     },
     "called with the wrong type"},
    {"layer of no columns", [](DataSegment& ds) { ds.world.map1.nMaxX = 0; },
     "division by zero: the layer's width in tiles is 0"},
    {"layer grid in no segment", [](DataSegment& ds) { ds.world.map2.lpMap.seg = 0x5555; },
     "memory access outside segment 5555"},
    {"object list that loops",
     [](DataSegment& ds) {
       OBJECT& o = first_object(ds);
       o.lpNext = ds.world.map3.obFirst.lpNext;
     },
     "an object list that never ends"},
    {"object link past the segment's end",
     [](DataSegment& ds) { first_object(ds).lpNext.off = 0xFFF0; }, "record past the data segment"},
    {"object link whose record ends past the segment's end",
     [](DataSegment& ds) { first_object(ds).lpNext.off = u16(sizeof(DataSegment) - 4); },
     "record past the data segment"},
    {"animation of no frames",
     [](DataSegment& ds) { change_animations(ds, [](ANIMATION& a) { a.nMax = 0; }); },
     "division by zero: the animation's frame count is 0"},
    {"animation with a null element table",
     [](DataSegment& ds) { change_animations(ds, [](ANIMATION& a) { a.pAnim = {}; }); },
     "null near reference followed"},
};

// In edit mode, with the menu up; Tab at step 32 moves the focus.
constexpr const char* kMenu = "2 press F12\n4 release F12\n32 press Tab\n34 release Tab\n";

void refuse_focus(Table_CONTROL& table) {
  table.GetFocus = routine::text_getfocus;
}

const FaultCase kEditorFaultCases[] = {
    {"dialog whose controls all refuse the focus",
     [](DataSegment& ds) {
       for (Table_CONTROL* t : control_tables(ds.ui.controls)) refuse_focus(*t);
     },
     "no control of the dialog takes the focus"},
    {"dialog of no control table", [](DataSegment& ds) { ds.editor.pDialog->pCtrls = {}; },
     "memory access outside segment 0h"},
};

TEST(ProgramFaults, AChangedMemoryStopsTheRunWithTheFaultWhereItIsResolved) {
  // The object and animation cases need the scene's objects, which play mode draws.
  for (const FaultCase& c : kFaultCases) {
    SCOPED_TRACE(c.name);
    std::string fault = run_with_change("", c.change);
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
  for (const FaultCase& c : kEditorFaultCases) {
    SCOPED_TRACE(c.name);
    std::string fault = run_with_change(kMenu, c.change);
    EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
  }
}

TEST(ProgramFaults, TheUnchangedRunsReachTheirLastStep) {
  EXPECT_EQ(run_with_change("", [](DataSegment&) {}), "");
  EXPECT_EQ(run_with_change(kMenu, [](DataSegment&) {}), "");
}

}  // namespace
}  // namespace zorban
