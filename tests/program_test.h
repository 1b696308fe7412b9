#pragma once
// A fresh program instance for a test: the data segment and back buffer at their start
// values and a new PC, bound to each other for the instance's lifetime.

#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "src/frame/instance.h"

namespace zorban {

struct ProgramInstance {
  std::unique_ptr<ProgramMemory> memory = std::make_unique<ProgramMemory>();
  pc::Pc pc;
  Binding binding{*memory, pc};
};

// The same as a fixture.
class ProgramTest : public ::testing::Test, protected ProgramInstance {};

// Every control class's method table, the list box's common part included.
inline std::array<Table_CONTROL*, 7> control_tables(ControlsData& c) {
  return {&c.TableAddr_CONTROL, &c.TableAddr_TEXT,   &c.TableAddr_TEXTEDIT,    &c.TableAddr_NUM,
          &c.TableAddr_NUMEDIT, &c.TableAddr_BUTTON, &c.TableAddr_LISTBOX.base};
}

}  // namespace zorban
