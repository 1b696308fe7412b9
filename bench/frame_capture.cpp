#include "bench/frame_capture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <stdexcept>
#include <utility>

#include "host/common/runs/run_program.h"
#include "host/headless/headless_host.h"

// The program reaches its compiled sprites through one table. Executables that link this unit
// are linked with --wrap on that table's symbol, so the program's references resolve to the
// recording table below, which logs each call and runs the built sprite. The program itself
// carries no hook.
#define ZORBAN_SPRITE_TABLE "_ZN6zorban16compiled_spritesE"

using SpriteTable = std::array<zorban::CompiledSprite, zorban::sprite::kCount>;

extern const SpriteTable real_sprite_table asm("__real_" ZORBAN_SPRITE_TABLE);

namespace bench {

namespace {

std::vector<Placement>* recording = nullptr;
bool stores = true;

template <u16 N>
void record(u8* back_buffer, u16 offset) {
  if (recording) recording->push_back({N, offset});
  if (stores) real_sprite_table[N](back_buffer, offset);
}

template <std::size_t... N>
constexpr SpriteTable recording_table(std::index_sequence<N...>) {
  return {record<u16(N)>...};
}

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
                             "table (--wrap=" ZORBAN_SPRITE_TABLE ")?");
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

const SpriteTable& built_sprites() {
  return real_sprite_table;
}

}  // namespace bench

extern const SpriteTable wrapped_sprite_table asm("__wrap_" ZORBAN_SPRITE_TABLE);
const SpriteTable wrapped_sprite_table =
    bench::recording_table(std::make_index_sequence<zorban::sprite::kCount>{});
