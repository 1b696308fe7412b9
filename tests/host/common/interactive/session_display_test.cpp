// What the title and the strip show as time passes, at times the test gives.

#include "host/common/interactive/session_display.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <set>

namespace host {
namespace {

class ShownFrontEnd : public FrontEnd {
 public:
  void show_frame(const pc::Pc&, Clock::time_point) override {}
  void repaint(const pc::Pc&) override {}
  Clock::time_point last_present() const override { return {}; }
  void wait_until(Clock::time_point) override {}
  void key_wait_turn(const pc::Pc&) override {}
  void wait_for_events(std::chrono::milliseconds) override {}
  void take_events() override {}
  void run_host_action(HostAction, const pc::Pc&) override {}
  bool carries_out(HostAction) const override { return true; }
  bool shows_text() const override { return true; }
  void show_pointer(bool) override {}
  void show_title(const TitleState& state) override { title = session_title(state); }
  void show_strip(const Strip& shown) override { strip = shown.lines; }

  std::string title;
  StripLines strip;
};

// A message goes after a few seconds; a fault the session holds on stays, with its keys.
TEST(SessionDisplay, AFaultStaysWhileMessagesPass) {
  const std::string report = "the program faulted at step 9: a fault";
  zorban::DataSegment ds;
  std::vector<std::string> pads;
  SessionDisplay display({});
  ShownFrontEnd front;
  display.warn(report);
  const Clock::time_point later = Clock::now() + std::chrono::seconds(10);
  display.show(front, {.ds = ds, .pads = pads}, later);
  EXPECT_EQ(front.strip, (StripLines{}));
  EXPECT_EQ(front.title, "zorban: play");
  display.show(front, {.ds = ds, .pads = pads, .fault = StripFault{report, {HostAction::undo}}},
               later);
  EXPECT_EQ(front.strip, (StripLines{report, "now: Ctrl+Z undo  Esc ends", ""}));
  EXPECT_EQ(front.title, "zorban: play - " + report);
}

// However many keys work, each is listed at some time in the first seconds, a pad's line taking
// one of the strip's lines or not.
TEST(SessionDisplay, EveryWorkingKeyIsListedInTheFirstSeconds) {
  std::vector<HostAction> all;
  for (const HostKey& key : host_keys()) {
    if (std::find(all.begin(), all.end(), key.action) == all.end()) all.push_back(key.action);
  }
  zorban::DataSegment ds;
  for (const std::vector<std::string>& pads :
       {std::vector<std::string>{}, std::vector<std::string>{"Pad One"}}) {
    SCOPED_TRACE(pads.size());
    SessionDisplay display(all);
    ShownFrontEnd front;
    const Clock::time_point start = Clock::now();
    std::string listed;
    for (auto at = std::chrono::milliseconds(0); at < std::chrono::seconds(14);
         at += std::chrono::milliseconds(250)) {
      display.show(front, {.ds = ds, .pads = pads}, start + at);
      for (const std::string& line : front.strip) listed += line + "\n";
    }
    for (const char* key : {"O/P walk", "F12 editor", "Esc quits"}) {
      EXPECT_NE(listed.find(key), std::string::npos) << key;
    }
    for (const HostKey& key : host_keys()) {
      if (!key.does.empty()) {
        EXPECT_NE(listed.find(host_key_label(key)), std::string::npos) << host_key_label(key);
      }
    }
  }
}

}  // namespace
}  // namespace host
