#include "bench/frame_capture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "host/common/runs/run_program.h"
#include "host/headless/headless_host.h"

// The program runs its compiled sprites through one function. Executables that link this unit
// are linked with --wrap on that function's symbol, so the program's calls resolve to the
// recording function below, which logs each call and runs the built sprite. The program itself
// carries no hook.
#define ZORBAN_SPRITE_DRAW "_ZN6zorban20draw_compiled_spriteEtPht"

using zorban::u16;
using zorban::u8;

void real_sprite_draw(u16 number, u8* back_buffer, u16 offset) asm("__real_" ZORBAN_SPRITE_DRAW);
void recording_sprite_draw(u16 number, u8* back_buffer, u16 offset) asm(
    "__wrap_" ZORBAN_SPRITE_DRAW);

namespace {

std::vector<bench::Placement>* recording = nullptr;
bool stores = true;

}  // namespace

void recording_sprite_draw(u16 number, u8* back_buffer, u16 offset) {
  if (recording) recording->push_back({number, offset});
  if (stores) real_sprite_draw(number, back_buffer, offset);
}

namespace bench {

namespace {

// At every poll point hands the sprites drawn since the last one on, then takes the headless
// host's step.
class RecordingHost : public pc::Host {
 public:
  RecordingHost(std::uint32_t steps, const FrameDrawn& drawn)
      : inner_({.steps = steps}), frame_drawn_(drawn) {
    recording = &placements_;
  }
  ~RecordingHost() override { recording = nullptr; }

  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    frame_drawn_(frame_++, placements_);
    placements_.clear();
    inner_.at_poll_point(pc, point);
  }

 private:
  host::HeadlessHost inner_;
  const FrameDrawn& frame_drawn_;
  std::uint32_t frame_ = 0;
  std::vector<Placement> placements_;
};

// Runs a fresh program with no input on `host` to poll point `steps`.
void run_to(std::uint32_t steps, pc::Host& host, zorban::ProgramMemory& memory) {
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  try {
    host::run_program(pc, &host, memory);
    throw std::runtime_error("the program ended before frame " + std::to_string(steps));
  } catch (const host::StepsReached&) {
  }
}

// Runs a fresh program with no input to poll point `steps`, with `drawn` seeing every frame.
void run_recorded(std::uint32_t steps, zorban::ProgramMemory& memory, const FrameDrawn& drawn) {
  RecordingHost host(steps, drawn);
  run_to(steps, host, memory);
}

}  // namespace

CapturedFrame capture_frame(std::uint32_t frame) {
  auto captured = std::make_unique<CapturedFrame>();
  captured->frame = frame;
  auto memory = std::make_unique<zorban::ProgramMemory>();
  run_recorded(frame, *memory, [&](std::uint32_t, const std::vector<Placement>& placements) {
    captured->before = captured->after;
    captured->after = memory->back_buffer;
    captured->placements = placements;
  });
  if (captured->placements.empty())
    throw std::runtime_error("frame " + std::to_string(frame) +
                             " recorded no sprite: is the program linked with the recording "
                             "function (--wrap=" ZORBAN_SPRITE_DRAW ")?");
  return std::move(*captured);
}

void for_each_frame(std::uint32_t frames, const FrameDrawn& drawn) {
  auto memory = std::make_unique<zorban::ProgramMemory>();
  run_recorded(frames, *memory, drawn);
}

void run_steps(std::uint32_t steps, bool sprite_stores) {
  auto memory = std::make_unique<zorban::ProgramMemory>();
  host::HeadlessHost host({.steps = steps});
  struct StoresFor {
    explicit StoresFor(bool on) { stores = on; }
    ~StoresFor() { stores = true; }
  } stores_for(sprite_stores);
  run_to(steps, host, *memory);
  auto drawn = [](u8 pixel) { return pixel != 0; };
  if (!sprite_stores && std::ranges::any_of(memory->back_buffer, drawn))
    throw std::runtime_error("a run without the sprites' stores drew into the back buffer");
}

SpriteDraw built_sprites() {
  return real_sprite_draw;
}

}  // namespace bench
