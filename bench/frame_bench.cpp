#include "bench/frame_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench/frame_check.h"

namespace bench {

namespace {

struct Scene {
  CapturedFrame frame;
  SpriteSheets sheets;
  std::size_t bytes = 0;
  std::vector<std::unique_ptr<DrawForm>> forms;
};

Scene& scene() {
  static Scene s;
  return s;
}

void draw_frames(benchmark::State& state, DrawForm& form) {
  auto back = std::make_unique<zorban::BackBuffer>(scene().frame.before);
  for (auto _ : state) {
    form.draw(back->data());
    benchmark::DoNotOptimize(back->data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * scene().bytes));
}

// One copy of as many bytes as the frame writes (more than the picture, as layers overlap): what
// the frame's writes cost at memcpy speed.
void copy_frame_bytes(benchmark::State& state) {
  std::vector<u8> from(scene().bytes, 1), to(scene().bytes);
  for (auto _ : state) {
    std::memcpy(to.data(), from.data(), to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * scene().bytes));
}

}  // namespace

void register_frame_benchmarks() {
  Scene& s = scene();
  s.frame = capture_frame(kBenchFrame);
  s.sheets = load_project_sheets();
  s.bytes = opaque_bytes(s.frame.placements, s.sheets);
  s.forms.push_back(compiled_form(s.frame, built_sprites()));
  s.forms.push_back(row_and_run_form(s.frame, s.sheets));
  s.forms.push_back(per_pixel_form(s.frame, s.sheets));
  s.forms.push_back(sdl_colour_key_form(s.frame, s.sheets, false));
  s.forms.push_back(sdl_colour_key_form(s.frame, s.sheets, true));
  s.forms.push_back(floor_form(s.frame, s.sheets));
  for (auto& form : s.forms) check_form(s.frame, *form);
  std::printf("frame %u: %zu sprites drawn, %zu opaque bytes written; every form checked\n",
              unsigned(s.frame.frame), s.frame.placements.size(), s.bytes);
  for (auto& form : s.forms)
    benchmark::RegisterBenchmark(("frame/" + form->name()).c_str(), draw_frames, std::ref(*form));
  benchmark::RegisterBenchmark("frame/memcpy_bound", copy_frame_bytes);
}

}  // namespace bench
