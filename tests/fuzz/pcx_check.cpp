#include "tests/fuzz/pcx_check.h"

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <vector>

#include "pc/pc.h"
#include "src/display/pcx.h"
#include "src/frame/instance.h"
#include "src/runtime/files.h"
#include "tests/fuzz/pcx_check.h"
#include "tests/temp_dir.h"

namespace zorban {
namespace {

// A segment no part of the program uses.
constexpr u16 kDestinationSegment = 0x5000;
// DOS hands out handles 5 to 19.
constexpr u16 kFirstHandle = 5;
constexpr u16 kLastHandle = 19;
// DOS's "read fault".
constexpr u16 kInjectedError = 0x1E;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "pcx_fuzz: %s\n", what);
  std::abort();
}

struct Decoded {
  bool loaded = false;
  std::vector<u8> pixels = std::vector<u8>(kPcxPixels);
  std::optional<std::vector<u8>> palette;
};

// A file that ends before its image data does leaves the destination as it was (zero).
Decoded decode_at_once(const std::uint8_t* data, std::size_t size) {
  Decoded d;
  std::size_t at = sizeof(PCXHEADER);
  if (size < at) return {};
  for (std::size_t count = 0; count < kPcxPixels;) {
    if (at >= size) return {};
    u8 b = data[at++];
    if (b < 0xC0) {
      d.pixels[count++] = b;
      continue;
    }
    if (at >= size) return {};
    u8 value = data[at++];
    std::size_t run = std::min<std::size_t>(b & 0x3F, kPcxPixels - count);
    std::fill_n(d.pixels.begin() + std::ptrdiff_t(count), run, value);
    count += run;
  }
  d.loaded = true;
  bool promised = data[1] == 5 && data[3] == 8;
  if (promised && at < size && data[at] == 0x0C && size - at - 1 >= 768) {
    d.palette.emplace(data + at + 1, data + at + 1 + 768);
  }
  return d;
}

// One in-memory file holds each input in turn.
int panel_file(const std::uint8_t* data, std::size_t size) {
  static int fd = ::memfd_create("panel.pcx", MFD_CLOEXEC);
  if (fd < 0 || ::ftruncate(fd, 0) != 0) finding("cannot make the in-memory panel.pcx");
  if (size && ::pwrite(fd, data, size, 0) != ssize_t(size)) finding("cannot fill panel.pcx");
  return fd;
}

// The bytes a fault at read k leaves the loader: none for the header's read, else the header
// and the k - 1 buffer refills before it.
std::size_t bytes_before_fault(std::size_t size, std::optional<u16> fault_read) {
  if (!fault_read) return size;
  std::size_t before =
      *fault_read == 0 ? 0 : sizeof(PCXHEADER) + (*fault_read - 1u) * kPcxDiskBufferBytes;
  return std::min(size, before);
}

// The loader may change its own state and the file services'; nothing else of the segment.
void check_segment_outside_loader(const DataSegment& before) {
  struct Range {
    std::size_t start, end;
  };
  auto range_of = [](const auto& record) {
    std::size_t start = near_in(&ds(), &record).off;
    return Range{start, start + sizeof record};
  };
  Range owned[] = {range_of(ds().display.pcx), range_of(ds().runtime.files)};
  std::sort(std::begin(owned), std::end(owned), [](Range a, Range b) { return a.start < b.start; });
  const auto* was = reinterpret_cast<const u8*>(&before);
  const auto* now = reinterpret_cast<const u8*>(&ds());
  std::size_t from = 0;
  for (Range r : owned) {
    if (std::memcmp(was + from, now + from, r.start - from) != 0) {
      finding("a write outside the loader's state");
    }
    from = r.end;
  }
  if (std::memcmp(was + from, now + from, sizeof(DataSegment) - from) != 0) {
    finding("a write outside the loader's state");
  }
}

void check_outcome(const Decoded& expected, const u8* destination, const PcxData& before) {
  const PcxData& p = ds().display.pcx;
  if (p.bPCXLoaded != expected.loaded) finding("loaded or not, unlike the plain decoding");
  if (std::memcmp(expected.pixels.data(), destination, kPcxPixels) != 0) {
    finding("pixels unlike the plain decoding");
  }
  const u8* palette = expected.palette ? expected.palette->data() : before.bufPCXPalette;
  if (std::memcmp(palette, p.bufPCXPalette, 768) != 0) finding("palette unlike the plain decoding");
}

void check_no_file_open() {
  for (u16 handle = kFirstHandle; handle <= kLastHandle; ++handle) {
    pc::Regs r;
    r.ax = 0x3E00;
    r.bx = handle;
    machine().int21(r);
    if (!r.carry) finding("ReadPCX left its file open");
  }
}

}  // namespace
}  // namespace zorban

namespace fuzz {

void check_panel(const std::uint8_t* data, std::size_t size,
                 std::optional<std::uint16_t> fault_read) {
  using namespace zorban;
  // The DOS directory holds nothing; the file comes from memory.
  static testing_support::TempDir dir;
  int file = panel_file(data, size);

  auto memory = std::make_unique<ProgramMemory>();
  pc::Pc pc;
  pc.dos.set_directory(dir.path().string());
  pc.dos.files.serve("panel.pcx", file);
  if (fault_read) pc.dos.files.inject_read_error(*fault_read, kInjectedError);
  Binding binding(*memory, pc);
  // Exactly 64,000 bytes on the heap, so the first byte past them is ASan's red zone.
  std::unique_ptr<u8[]> destination(new u8[kPcxPixels]());
  pc.map_segment(kDestinationSegment, {destination.get(), kPcxPixels});
  set_dta_buffer();

  auto before = std::make_unique<DataSegment>(ds());
  ReadPCX(far_of(&ds().frame.szPcx[0]), {0, kDestinationSegment});

  check_segment_outside_loader(*before);
  check_outcome(decode_at_once(data, bytes_before_fault(size, fault_read)), destination.get(),
                before->display.pcx);
  check_no_file_open();
}

}  // namespace fuzz
