/*
 * Builds PCX files byte by byte, lets ReadPCX decode them into the back buffer and checks three
 * results: the pixels, the palette and the bPCXLoaded flag. The small builders for header, image
 * data and palette are joined by cat, so a case can spoil one part at a time. Buffer and palette
 * are filled with marker bytes before a read, which shows what the reader left alone. One test
 * instead compares the outcome with netpbm's own reading of the same picture.
 */
#include "src/display/pcx.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "src/frame/instance.h"
#include "src/runtime/files.h"
#include "tests/program_test.h"
#include "tests/temp_dir.h"

namespace zorban {
namespace {

namespace fs = std::filesystem;

using Bytes = std::vector<u8>;

constexpr pc::FarAddr kDest{0, kBackBufferSegment};
constexpr u8 kUntouched = 0x55;
constexpr u8 kOldPalette = 0x33;

Bytes header(u8 version, u8 bits) {
  Bytes h(128, 0);
  h[0] = 0x0A;
  h[1] = version;
  h[2] = 1;
  h[3] = bits;
  h[8] = 0x3F, h[9] = 0x01, h[10] = 0xC7;  // 319 x 199
  h[65] = 1;
  h[66] = 0x40, h[67] = 0x01;  // 320 bytes per line
  return h;
}

// Image data of 64,000 pixels of one colour, as runs of 63.
Bytes plain(u8 colour, int pixels = kPcxPixels) {
  Bytes data;
  // 64,000 pixels give 1015 runs of 63 and a last one of 55, coded F7h. A run's count sits in the
  // low six bits, so 63 is the most it can hold.
  for (; pixels >= 63; pixels -= 63) data.insert(data.end(), {0xFF, colour});
  if (pixels) data.insert(data.end(), {u8(0xC0 | pixels), colour});
  return data;
}

Bytes palette_part(u8 marker, size_t bytes = 768) {
  Bytes p{marker};
  for (size_t i = 0; i < bytes; ++i) p.push_back(u8(i * 3 + 1));
  return p;
}

Bytes cat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

class PcxTest : public ProgramTest {
 protected:
  // Outcomes calls this again for each case to put the marker bytes back. It leaves bPCXLoaded
  // alone, so a failed read after a good one has to clear the flag itself.
  void SetUp() override {
    pc.dos.set_directory(temp.path().string());
    set_dta_buffer();
    std::strcpy(ds().frame.szPcx, "panel.pcx");
    back_buffer().fill(kUntouched);
    std::fill_n(ds().display.pcx.bufPCXPalette, 768, kOldPalette);
  }
  void write_panel(const Bytes& bytes) {
    std::ofstream(temp.path() / "panel.pcx", std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), std::streamsize(bytes.size()));
  }
  void read_panel() { ReadPCX(far_of(&ds().frame.szPcx[0]), kDest); }
  bool untouched_from(size_t at) const {
    return std::all_of(back_buffer().begin() + at, back_buffer().end(),
                       [](u8 b) { return b == kUntouched; });
  }
  bool palette_untouched() const {
    const u8* p = ds().display.pcx.bufPCXPalette;
    return std::all_of(p, p + 768, [](u8 b) { return b == kOldPalette; });
  }

  testing_support::TempDir temp;
};

TEST_F(PcxTest, CountBytes) {
  // A run of 0 consumes its value, FFh is 63 copies, C1h carries a colour of C0h or above.
  Bytes data = cat({{0xC0, 0x77, 0xFF, 0x11, 0xC1, 0xC5, 0xBF, 0x00}, plain(0x22, 64000 - 66)});
  write_panel(cat({header(5, 8), data, palette_part(0x0C)}));
  read_panel();
  const BackBuffer& b = back_buffer();
  EXPECT_TRUE(std::all_of(b.begin(), b.begin() + 63, [](u8 v) { return v == 0x11; }));
  EXPECT_EQ(b[63], 0xC5);
  EXPECT_EQ(b[64], 0xBF);
  EXPECT_EQ(b[65], 0x00);
  EXPECT_TRUE(std::all_of(b.begin() + 66, b.begin() + 64000, [](u8 v) { return v == 0x22; }));
  EXPECT_TRUE(untouched_from(64000));
  EXPECT_EQ(ds().display.pcx.bPCXLoaded, 1);
  EXPECT_EQ(ds().display.pcx.bufPCXPalette[767], u8(767 * 3 + 1));
}

TEST_F(PcxTest, RunsCrossLineEnds) {
  // Runs of 50 never meet the 320-pixel rows' ends; the header's line length plays no part.
  Bytes data;
  // 1280 runs of 50 are 64,000 pixels; run 6 covers pixels 300 to 349 and so crosses the end of
  // row 0 at 320.
  for (int run = 0; run < 1280; ++run) data.insert(data.end(), {0xC0 | 50, u8(run % 190)});
  Bytes h = header(5, 8);
  h[66] = 0x10, h[67] = 0x00, h[65] = 3;
  write_panel(cat({h, data}));
  read_panel();
  for (int i = 0; i < 64000; ++i) ASSERT_EQ(back_buffer()[i], u8((i / 50) % 190)) << i;
  EXPECT_TRUE(untouched_from(64000));
  EXPECT_TRUE(palette_untouched()) << "the file ends after its image data";
}

TEST_F(PcxTest, Outcomes) {
  std::mt19937 random(7);
  Bytes garbage(70000);
  for (u8& b : garbage) b = u8(random());
  struct Case {
    const char* name;
    Bytes file;
    bool loaded;
    bool palette_taken;
  };
  // A read counts as loaded once 64,000 pixels are there, whatever follows. The palette is taken
  // only with version 5, 8 bits, the 0Ch marker and all 768 bytes; the four cases after the first
  // break one of these each.
  const Case cases[] = {
      {"version 5 with its palette", cat({header(5, 8), plain(9), palette_part(0x0C)}), true, true},
      {"another version", cat({header(3, 8), plain(9), palette_part(0x0C)}), true, false},
      {"another depth", cat({header(5, 4), plain(9), palette_part(0x0C)}), true, false},
      {"no marker after the image", cat({header(5, 8), plain(9), palette_part(0x0B)}), true, false},
      {"a palette cut short", cat({header(5, 8), plain(9), palette_part(0x0C, 767)}), true, false},
      {"a run past the last pixel", cat({header(5, 8), plain(9, 63990), {0xFF, 0x01}}), true,
       false},
      {"image data cut short", cat({header(5, 8), plain(9, 63990)}), false, false},
      {"a run cut after its count", cat({header(5, 8), plain(9, 63990), {0xFF}}), false, false},
      {"header only", header(5, 8), false, false},
      {"header cut short", Bytes(100, 0x0A), false, false},
      {"empty", {}, false, false},
      {"garbage", garbage, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SetUp();
    write_panel(c.file);
    read_panel();
    EXPECT_EQ(ds().display.pcx.bPCXLoaded, c.loaded ? 1 : 0);
    // A failed read may not leave even the 63,990 pixels it could decode, so the whole buffer must
    // still hold the marker byte.
    EXPECT_TRUE(untouched_from(c.loaded ? 64000 : 0));
    EXPECT_EQ(!palette_untouched(), c.palette_taken);
  }
}

TEST_F(PcxTest, ARunPastTheLastPixelIsCut) {
  // Ten pixels are missing when a run of 63 arrives: ten are written, 53 dropped, and reading goes
  // on behind the run, where the palette marker is found.
  write_panel(cat({header(5, 8), plain(9, 63990), {0xFF, 0x01}, palette_part(0x0C)}));
  read_panel();
  EXPECT_EQ(back_buffer()[63989], 9);
  EXPECT_TRUE(std::all_of(back_buffer().begin() + 63990, back_buffer().begin() + 64000,
                          [](u8 b) { return b == 1; }));
  EXPECT_TRUE(untouched_from(64000));
  EXPECT_FALSE(palette_untouched()) << "the palette follows the cut run";
}

TEST_F(PcxTest, MissingFileLeavesTheDestination) {
  read_panel();
  EXPECT_EQ(ds().display.pcx.bPCXLoaded, 0);
  EXPECT_TRUE(untouched_from(0));
}

// A picture written by netpbm decodes to the pixels netpbm reads back from it.
TEST_F(PcxTest, DecodesWhatNetpbmWrites) {
  if (std::system("command -v ppmtopcx >/dev/null && command -v pcxtoppm >/dev/null") != 0) {
    GTEST_SKIP() << "netpbm is not installed";
  }
  fs::path ppm = temp.path() / "source.ppm";
  {
    std::ofstream out(ppm, std::ios::binary);
    out << "P6\n320 200\n255\n";
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 320; ++x) {
        // c lies between 0 and 229 and fixes all three channels, so the picture has at most 230
        // colours and fits a 256-entry palette.
        int c = (x / 7 + y / 3 * 5 + (x * y) % 11) % 230;
        out.put(char(c)).put(char(c * 37 % 256)).put(char(255 - c));
      }
    }
  }
  fs::path pcx = temp.path() / "panel.pcx";
  fs::path back = temp.path() / "back.ppm";
  std::string command = "ppmtopcx -8bit '" + ppm.string() + "' > '" + pcx.string() +
                        "' 2>/dev/null && pcxtoppm '" + pcx.string() + "' > '" + back.string() +
                        "' 2>/dev/null";
  ASSERT_EQ(std::system(command.c_str()), 0);
  read_panel();
  ASSERT_EQ(ds().display.pcx.bPCXLoaded, 1);

  std::ifstream in(back, std::ios::binary);
  std::string magic;
  int width, height, max;
  in >> magic >> width >> height >> max;
  // Skips the single whitespace byte after the maximum value; left in, it would shift each pixel
  // by one byte.
  in.get();
  ASSERT_EQ(magic, "P6");
  ASSERT_EQ(width * height, 64000);
  const u8* palette = ds().display.pcx.bufPCXPalette;
  for (int i = 0; i < 64000; ++i) {
    u8 rgb[3];
    in.read(reinterpret_cast<char*>(rgb), 3);
    // ppmtopcx chooses the palette order, so indexes cannot be compared; the colour behind each
    // is, index 5 being palette bytes 15 to 17.
    u8 index = back_buffer()[i];
    ASSERT_EQ(Bytes(palette + index * 3, palette + index * 3 + 3), Bytes(rgb, rgb + 3)) << i;
  }
}

}  // namespace
}  // namespace zorban
