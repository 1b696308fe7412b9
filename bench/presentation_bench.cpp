/*
 * Times the stages that bring a game frame to the window, each alone and then chained in one
 * benchmark. The stages run on a bound machine and a texture over a software renderer, both built
 * before the timed loop so that their set-up is not counted. Data passes from the machine's shown
 * page through the colour table into a vector of 32-bit pixels, and from there into the texture.
 */
#include "bench/presentation_bench.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "host/common/screens/colour_table.h"
#include "host/sdl/screen_texture.h"
#include "pc/ports.h"
#include "src/display/video.h"
#include "src/frame/instance.h"

namespace bench {

namespace {

using host::kGameScreen;
// The width is widened before the multiplication. The spans below have this as their fixed extent,
// so the vectors behind them must hold exactly this many pixels.
constexpr std::size_t kScreenPixels = std::size_t(kGameScreen.w) * kGameScreen.h;

// A program bound to a PC in mode 13h with its VESA window set up, as after start-up.
struct Machine {
  // Members are built in this order and destroyed in reverse: the binding refers to the memory and
  // the PC, so it comes after both. The constructor's body runs last, when the calls without a
  // machine argument already have one bound.
  std::unique_ptr<zorban::ProgramMemory> memory = std::make_unique<zorban::ProgramMemory>();
  pc::Pc pc;
  zorban::Binding binding{*memory, pc};
  Machine() {
    zorban::SetupSVGA();
    zorban::SetMode(0x13);
  }
};

// A texture on SDL's software renderer, drawing into a surface: no window or display needed.
struct SoftwareTexture {
  struct SurfaceFree {
    void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
  };
  // The renderer draws into the surface and the texture belongs to the renderer, so this order
  // lets the texture go first and the surface last.
  std::unique_ptr<SDL_Surface, SurfaceFree> surface{SDL_CreateRGBSurfaceWithFormat(
      0, kGameScreen.w, kGameScreen.h, 32, SDL_PIXELFORMAT_ARGB8888)};
  host::sdl::RendererHandle renderer{SDL_CreateSoftwareRenderer(surface.get())};
  host::sdl::ScreenTexture texture{renderer.get(), kGameScreen};
};

void to_screen(benchmark::State& state) {
  Machine m;
  for (auto _ : state) zorban::ToScreen();
}

void colour_table_unchanged(benchmark::State& state) {
  Machine m;
  host::ColourTable table(host::kArgb8888);
  // Nothing writes to the DAC inside the loop, so after the first pass the table is asked again
  // for colours it has already seen.
  for (auto _ : state) benchmark::DoNotOptimize(table.colours(m.pc.dac).data());
}

void colour_table_changed(benchmark::State& state) {
  Machine m;
  host::ColourTable table(host::kArgb8888);
  for (auto _ : state) {
    // Rewrites colour 0 through the ports: its index, then red, green and blue, each masked to the
    // DAC's six bits. These port writes are part of the time measured.
    m.pc.out8(pc::port::kDacWriteIndex, 0);
    for (int c = 0; c < 3; ++c) m.pc.out8(pc::port::kDacData, zorban::u8(state.iterations() & 63));
    benchmark::DoNotOptimize(table.colours(m.pc.dac).data());
  }
}

void paint_screen(benchmark::State& state) {
  Machine m;
  host::ColourTable table(host::kArgb8888);
  std::vector<std::uint32_t> pixels(kScreenPixels);
  for (auto _ : state) {
    host::paint_game_screen(m.pc.vga.shown_screen(), table.colours(m.pc.dac),
                            std::span<std::uint32_t, kScreenPixels>(pixels.data(), kScreenPixels));
    benchmark::DoNotOptimize(pixels.data());
    benchmark::ClobberMemory();
  }
}

void texture_upload(benchmark::State& state) {
  SoftwareTexture t;
  std::vector<std::uint32_t> pixels(kScreenPixels, 0xFF204060);
  for (auto _ : state) t.texture.update(pixels);
}

// Everything above that runs every frame.
void present_total(benchmark::State& state) {
  // The DAC is left alone in this loop, so the total holds the colour table's unchanged case.
  Machine m;
  SoftwareTexture t;
  host::ColourTable table(host::kArgb8888);
  std::vector<std::uint32_t> pixels(kScreenPixels);
  for (auto _ : state) {
    zorban::ToScreen();
    host::paint_game_screen(m.pc.vga.shown_screen(), table.colours(m.pc.dac),
                            std::span<std::uint32_t, kScreenPixels>(pixels.data(), kScreenPixels));
    t.texture.update(pixels);
  }
}

}  // namespace

void register_presentation_benchmarks() {
  benchmark::RegisterBenchmark("present/ToScreen", to_screen);
  benchmark::RegisterBenchmark("present/colour_table_unchanged", colour_table_unchanged);
  benchmark::RegisterBenchmark("present/colour_table_changed", colour_table_changed);
  benchmark::RegisterBenchmark("present/paint_game_screen", paint_screen);
  benchmark::RegisterBenchmark("present/texture_upload", texture_upload);
  benchmark::RegisterBenchmark("present/total", present_total);
}

}  // namespace bench
