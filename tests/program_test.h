#pragma once
// A fresh program instance for a test: the data segment and back buffer at their start
// values and a new PC, bound to each other for the instance's lifetime.

#include <gtest/gtest.h>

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

}  // namespace zorban
