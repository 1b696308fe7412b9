#pragma once
// A whole run of the program on the headless host, with its input written as a script, and
// the program's memory and PC kept for a look afterwards.

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

#include "host/common/runs/script.h"
#include "host/common/runs/script_steps.h"
#include "src/frame/instance.h"

namespace zorban {

class ScriptedRun : public ::testing::Test {
 protected:
  // Runs the script (one action a line) on a fresh program until poll point steps, then binds
  // the program again for a look.
  void run(const std::string& script, std::uint32_t steps) {
    binding.reset();
    memory = std::make_unique<ProgramMemory>();
    pc = std::make_unique<pc::Pc>();
    std::istringstream in(script);
    host::ScriptHost script_host(host::parse_script(in, "script"), steps);
    host::run_to_last_step(*pc, script_host, *memory);
    binding = std::make_unique<Binding>(*memory, *pc);
  }
  EditorData& editor() const { return memory->ds.editor; }
  WorldData& world() const { return memory->ds.world; }
  // The characters of one row of the text screen.
  std::string row(int y) const {
    std::string s;
    for (int x = 0; x < 80; ++x) s += char(pc->text.bytes()[(y * 80 + x) * 2]);
    return s;
  }
  bool screen_shows(const std::string& text) const {
    for (int y = 0; y < 25; ++y) {
      if (row(y).find(text) != std::string::npos) return true;
    }
    return false;
  }

  std::unique_ptr<ProgramMemory> memory;
  std::unique_ptr<pc::Pc> pc;
  std::unique_ptr<Binding> binding;
};

}  // namespace zorban

namespace zorban {

// Script lines written in the order a user acts, a few steps apart so that each action has
// been taken in by the frames before the next one comes.
class Input {
 public:
  Input& tap(const char* key, int held_steps = 1) {
    line("press", key);
    step_ += held_steps;
    line("release", key);
    step_ += 3;
    return *this;
  }
  Input& press(const char* key) {
    line("press", key);
    step_ += 3;
    return *this;
  }
  Input& release(const char* key) {
    line("release", key);
    step_ += 3;
    return *this;
  }
  Input& mouse(int x, int y, const char* buttons) {
    script_ += std::to_string(step_) + " mouse " + std::to_string(x) + " " + std::to_string(y) +
               " " + buttons + "\n";
    step_ += 2;
    return *this;
  }
  Input& click(int x, int y) { return mouse(x, y, "none").mouse(x, y, "left").mouse(x, y, "none"); }
  Input& wait(int steps) {
    step_ += steps;
    return *this;
  }
  const std::string& script() const { return script_; }
  // A step safely after every action.
  std::uint32_t end() const { return std::uint32_t(step_ + 4); }

 private:
  void line(const char* action, const char* key) {
    script_ += std::to_string(step_) + " " + action + " " + key + "\n";
  }
  int step_ = 1;
  std::string script_;
};

}  // namespace zorban
