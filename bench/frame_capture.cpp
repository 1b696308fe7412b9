#include "bench/frame_capture.h"

#include <memory>
#include <stdexcept>
#include <utility>

#include "host/common/run_program.h"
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

template <u16 N>
void record(u8* back_buffer, u16 offset) {
  if (recording) recording->push_back({N, offset});
  real_sprite_table[N](back_buffer, offset);
}

template <std::size_t... N>
constexpr SpriteTable recording_table(std::index_sequence<N...>) {
  return {record<u16(N)>...};
}

// Keeps the draws since the last poll point and the back buffer at the last two.
class CaptureHost : public pc::Host {
 public:
  CaptureHost(std::uint32_t frame, zorban::ProgramMemory& memory, CapturedFrame& out)
      : inner_({.steps = frame}), memory_(memory), out_(out) {
    recording = &drawn_;
  }
  ~CaptureHost() override { recording = nullptr; }

  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    out_.before = out_.after;
    out_.after = memory_.back_buffer;
    out_.placements = std::exchange(drawn_, {});
    inner_.at_poll_point(pc, point);
  }

 private:
  host::HeadlessHost inner_;
  zorban::ProgramMemory& memory_;
  CapturedFrame& out_;
  std::vector<Placement> drawn_;
};

}  // namespace

CapturedFrame capture_frame(std::uint32_t frame) {
  auto captured = std::make_unique<CapturedFrame>();
  captured->frame = frame;
  pc::Pc pc;
  pc.dos.set_directory(ZORBAN_DATA_DIR);
  auto memory = std::make_unique<zorban::ProgramMemory>();
  {
    CaptureHost capture(frame, *memory, *captured);
    try {
      host::run_program(pc, &capture, *memory);
      throw std::runtime_error("the program ended before frame " + std::to_string(frame));
    } catch (const host::StepsReached&) {
    }
  }
  if (captured->placements.empty())
    throw std::runtime_error("frame " + std::to_string(frame) +
                             " recorded no sprite: is the program linked with the recording "
                             "table (--wrap=" ZORBAN_SPRITE_TABLE ")?");
  return std::move(*captured);
}

const SpriteTable& built_sprites() {
  return real_sprite_table;
}

}  // namespace bench

extern const SpriteTable wrapped_sprite_table asm("__wrap_" ZORBAN_SPRITE_TABLE);
const SpriteTable wrapped_sprite_table =
    bench::recording_table(std::make_index_sequence<zorban::sprite::kCount>{});
