#pragma once
// A fresh program instance with the arena ready and the keyboard handler installed, and the
// means to work the keyboard and read the text screen the way the controls see them.

#include <gtest/gtest.h>

#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>

#include "pc/scan_codes.h"
#include "src/frame/instance.h"
#include "src/frame/int.h"
#include "src/runtime/malloc.h"
#include "src/ui/box.h"
#include "src/ui/control.h"
#include "tests/program_test.h"

namespace zorban {

// Feeds scan codes at chosen poll points, so a key can be let go while the program waits.
class KeyScript : public pc::Host {
 public:
  void at(int poll, u8 code) { pending_.push_back({poll, code}); }
  int polls() const { return polls_; }
  // Runs at every poll point, before the keys due there are fed.
  std::function<void()> watch;

  void at_poll_point(pc::Pc& pc, pc::PollPoint) override {
    if (watch) watch();
    while (!pending_.empty() && pending_.front().poll <= polls_) {
      pc.feed_scan_code(pending_.front().code);
      pending_.pop_front();
    }
    ++polls_;
  }

 private:
  struct Feed {
    int poll;
    u8 code;
  };
  std::deque<Feed> pending_;
  int polls_ = 0;
};

class ControlsTest : public ProgramTest {
 protected:
  void SetUp() override {
    pc.set_host(&script);
    init_mem();
    // The first release merges the bottom header into the arena: start from the settled chain.
    zorban::free(zorban::malloc(0));
    InitInts();
  }

  // A key goes down, or comes up, at once.
  void press(u8 code) {
    pc.feed_scan_code(code);
    pc.poll(pc::PollPoint::key_wait);
  }
  void release(u8 code) { press(u8(code | pc::scan::kBreakBit)); }
  // A key pressed and let go: its character waits in the typed-character buffer.
  void type(u8 code) {
    press(code);
    release(code);
  }

  // A string copied into the arena.
  Near<char> str(const std::string& s) {
    Near<char> n{zorban::malloc(u16(s.size() + 1))};
    std::memcpy(n.get(), s.c_str(), s.size() + 1);
    return n;
  }

  // The characters of n cells from (column, row).
  std::string chars(int column, int row, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) s += char(pc.text.character(column + i, row));
    return s;
  }
  u8 ch(int column, int row) const { return pc.text.character(column, row); }

  KeyScript script;
};

}  // namespace zorban
