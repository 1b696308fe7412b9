#pragma once
// One frame of the default headless run, captured through the real program: the sprites it
// drew in drawing order with their back-buffer offsets, and the back buffer before and after.

#include <cstdint>
#include <functional>
#include <vector>

#include "src/assets/compiled_sprites.h"
#include "src/frame/instance.h"

namespace bench {

using zorban::u16;
using zorban::u8;

struct Placement {
  u16 sprite;  // sprite number
  u16 offset;  // back-buffer offset of its top-left pixel
};

struct CapturedFrame {
  std::uint32_t frame = 0;
  std::vector<Placement> placements;
  zorban::BackBuffer before{};
  zorban::BackBuffer after{};
};

// The frame the benchmarks draw: every layer, the leaf, the hero and five scorpions on view.
inline constexpr std::uint32_t kBenchFrame = 231;

// Runs a fresh program with no input until it has drawn `frame`. Throws std::runtime_error
// when the frame drew no sprite (the recording table is not in use).
CapturedFrame capture_frame(std::uint32_t frame);

// Sees the sprites that frame `frame` drew, in drawing order.
using FrameDrawn =
    std::function<void(std::uint32_t frame, const std::vector<Placement>& placements)>;

// Runs a fresh program with no input and shows `drawn` each of its frames 0 to `frames`.
void for_each_frame(std::uint32_t frames, const FrameDrawn& drawn);

// Runs a fresh program with no input to poll point `steps`, as zorban-headless does. With
// `sprite_stores` false every sprite call is made but stores nothing.
void run_steps(std::uint32_t steps, bool sprite_stores);

// The compiled sprites as the build generated them.
const std::array<zorban::CompiledSprite, zorban::sprite::kCount>& built_sprites();

}  // namespace bench
