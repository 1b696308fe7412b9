/*
 * Measures how fast each drawing form repeats one captured frame, beside plain copies and stores
 * of the same number of bytes as bounds. Registration fills a single shared scene with the frame,
 * the sheets, the byte count and the forms, and checks each form before any benchmark here is
 * registered. The benchmarks read that scene when they run, so registration has to come first. All
 * of them report throughput against the same byte count, which makes their rates directly
 * comparable.
 */
#include "bench/frame_bench.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>

#include "bench/frame_check.h"
#include "bench/store_bounds.h"

namespace bench {

namespace {

struct Scene {
  CapturedFrame frame;
  SpriteSheets sheets;
  std::size_t bytes = 0;
  std::vector<std::unique_ptr<DrawForm>> forms;
};

// Built on first use and kept until the program exits, because registered benchmarks refer to its
// forms and some forms refer to its sheets.
Scene& scene() {
  static Scene s;
  return s;
}

// Into a back buffer placed as the program's is, on a cache line's start.
void draw_frames(benchmark::State& state, DrawForm& form) {
  auto memory = std::make_unique<zorban::ProgramMemory>();
  u8* back = memory->back_buffer.data();
  // Laid down once, outside the timed loop; from the second iteration on, a form draws over its
  // own result.
  memory->back_buffer = scene().frame.before;
  for (auto _ : state) {
    form.draw(back);
    // Together with the clobber, this makes the compiler assume the buffer is read after each
    // pass, so it cannot drop stores that the next pass repeats.
    benchmark::DoNotOptimize(back);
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

// Stores of exactly the bytes the frame writes, with nothing loaded: the bound of any form.
void store_frame_bytes(benchmark::State& state) {
  std::vector<u8> to(scene().bytes);
  for (auto _ : state) {
    std::memset(to.data(), 1, to.size());
    benchmark::DoNotOptimize(to.data());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * scene().bytes));
}

// The picture on a cache line's start, as the program's back buffer is.
template <void (*StorePasses)(u8*, std::size_t)>
void store_frame_bytes_in_picture(benchmark::State& state) {
  struct alignas(64) Picture {
    u8 bytes[kPictureBytes];
  };
  auto picture = std::make_unique<Picture>();
  for (auto _ : state) {
    StorePasses(picture->bytes, scene().bytes);
    benchmark::DoNotOptimize(picture->bytes);
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(std::int64_t(state.iterations() * scene().bytes));
}

}  // namespace

bool draws_wide_form() {
  // Compares the tables entry by entry. built_sprites gives the real table; the program's own name
  // for it leads to the recording one, whose entries are different functions.
  return built_sprites() == zorban::wide_sprites;
}

void register_frame_benchmarks() {
  Scene& s = scene();
  s.frame = capture_frame(kBenchFrame);
  s.sheets = load_project_sheets();
  s.bytes = opaque_bytes(s.frame.placements, s.sheets);
  const SpriteSheets& sheets = s.sheets;
  // Makers rather than finished forms, since check_placements needs a new form for each
  // placement's own small frame.
  const MakeForm makers[] = {
      [](const CapturedFrame& f) { return compiled_form(f, built_sprites(), "compiled"); },
      [](const CapturedFrame& f) {
        return compiled_form(f, zorban::narrow_sprites, "compiled_narrow");
      },
      [&](const CapturedFrame& f) { return row_and_run_form(f, sheets); },
      [&](const CapturedFrame& f) { return per_pixel_form(f, sheets); },
      [&](const CapturedFrame& f) { return sdl_colour_key_form(f, sheets, false); },
      [&](const CapturedFrame& f) { return sdl_colour_key_form(f, sheets, true); },
      [&](const CapturedFrame& f) { return floor_form(f, sheets); },
  };
  for (const MakeForm& make : makers) {
    s.forms.push_back(make(s.frame));
    // A failed check throws out of here, before the registrations below. The forms sit behind
    // pointers, so the growing vector does not move them.
    check_form(s.frame, *s.forms.back());
    check_placements(s.frame, sheets, make);
  }
  std::printf(
      "frame %u: %zu sprites drawn, %zu opaque bytes written, in %zu stores of the compiled "
      "sprites; every form checked, whole and placement by placement\n",
      unsigned(s.frame.frame), s.frame.placements.size(), s.bytes,
      compiled_stores(s.frame.placements, sheets));
  // std::ref is needed because the arguments are stored by value, and a DrawForm is abstract and
  // cannot be copied.
  for (auto& form : s.forms)
    benchmark::RegisterBenchmark(("frame/" + form->name()).c_str(), draw_frames, std::ref(*form));
  benchmark::RegisterBenchmark("frame/memcpy_bound", copy_frame_bytes);
  benchmark::RegisterBenchmark("frame/store_bound", store_frame_bytes);
  benchmark::RegisterBenchmark("frame/store_bound_16",
                               store_frame_bytes_in_picture<store_passes_16>);
  // Offered only with the wide form, so that the bound's stores are as wide as those of a form
  // timed here.
  if (draws_wide_form())
    benchmark::RegisterBenchmark("frame/store_bound_32",
                                 store_frame_bytes_in_picture<store_passes_32>);
}

}  // namespace bench
