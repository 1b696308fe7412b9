/*
 * Checks sprite drawing against the sprite sheets themselves. expected() builds from a sheet cell
 * the buffer that a draw should leave, and differences() compares it with the real one, for
 * draw_sprite(), for Sprite() with its clipping, and for the compiled forms called directly. The
 * model assumes a cleared buffer, so a test clears it before each draw it compares. Sheet cells
 * are looked up by sprite number, so the catalogue's order must match the numbering.
 */
#include "src/display/sprite.h"

#include <gtest/gtest.h>

#include <functional>

#include "src/assets/compiled_sprites.h"
#include "src/frame/instance.h"
#include "tests/program_test.h"
#include "tests/src/assets/sheet_cells.h"

namespace zorban {
namespace {

using sheets::SheetCell;

struct Form {
  const char* name;
  const std::array<CompiledSprite, sprite::kCount>& sprites;
};

// The forms this processor can run: the wide one only where it has 256-bit stores.
std::vector<Form> runnable_forms() {
  std::vector<Form> forms{{"narrow", narrow_sprites}};
#ifndef __EMSCRIPTEN__
  // Asked at run time, because calling the wide form on a processor without AVX2 would stop the
  // test with an illegal instruction.
  if (__builtin_cpu_supports("avx2")) forms.push_back({"wide", wide_sprites});
#endif
  return forms;
}

class SpriteDrawing : public ProgramTest {
 protected:
  // The sheets are read once for the whole suite, since a new fixture object is made for every
  // test.
  static void SetUpTestSuite() { cells_ = new std::vector<SheetCell>(sheets::sheet_cells()); }
  static void TearDownTestSuite() { delete cells_; }
  static const SheetCell& cell(u16 number) { return (*cells_)[number]; }

  // What drawing the sheet cell at offset must leave in a cleared buffer: each row k at
  // o + 320k, written only when that start lies below 51200.
  static BackBuffer expected(const SheetCell& c, u16 offset) {
    BackBuffer b{};
    for (int k = 0; k < c.height; ++k) {
      // The offset wraps at 65536 as a 16-bit register does. From offset 65535, row 0 is skipped
      // but row 1 starts at 65855 - 65536 = 319 and is drawn, which is why the loop goes on after
      // a skipped row instead of stopping.
      u16 start = u16(offset + 320 * k);
      if (start >= 51200) continue;
      // Index 0 is transparent and leaves the buffer alone. Only the row's start is tested against
      // 51200, so a row starting at 51199 is written in full, past the picture's end.
      for (int x = 0; x < c.width; ++x)
        if (c.at(x, k)) b[start + x] = c.at(x, k);
    }
    return b;
  }

  // The number of bytes that differ, with the first of them reported.
  static int differences(const BackBuffer& got, const BackBuffer& want) {
    if (got == want) return 0;
    int n = 0;
    // The count goes up only on a byte that differs, so the first one is printed and the rest are
    // only counted.
    for (std::size_t i = 0; i < got.size(); ++i)
      if (got[i] != want[i] && n++ == 0)
        ADD_FAILURE() << "offset " << i << ": got " << int(got[i]) << ", want " << int(want[i]);
    return n;
  }

 private:
  static inline std::vector<SheetCell>* cells_ = nullptr;
};

TEST_F(SpriteDrawing, EverySpriteWritesExactlyItsSheetCell) {
  // Row 60, column 100: a sprite of up to 100 rows has every row start below 51200, so nothing is
  // cut off here.
  const u16 offset = 320 * 60 + 100;
  for (u16 n = 0; n < sprite::kCount; ++n) {
    SCOPED_TRACE(cell(n).name);
    back_buffer().fill(0);
    draw_sprite(SpriteRef::of(n), offset);
    EXPECT_EQ(differences(back_buffer(), expected(cell(n), offset)), 0);
    // draw_sprite() uses only the form chosen for this processor, so each form is also called
    // directly.
    for (const Form& form : runnable_forms()) {
      SCOPED_TRACE(form.name);
      back_buffer().fill(0);
      form.sprites[n](back_buffer().data(), offset);
      EXPECT_EQ(differences(back_buffer(), expected(cell(n), offset)), 0);
    }
  }
}

TEST(CompiledSprites, TheProgramDrawsTheWideFormWhereTheProcessorHasIt) {
#ifndef __EMSCRIPTEN__
  EXPECT_EQ(compiled_sprites, __builtin_cpu_supports("avx2") ? wide_sprites : narrow_sprites);
#else
  EXPECT_EQ(compiled_sprites, narrow_sprites);
#endif
}

// Around the offsets where a placement stops lying wholly inside the picture: the last row
// with pixels starting at 51,199 or 51,200, the first at 51,199 or 51,200, and rows wrapped
// past the segment's end.
TEST_F(SpriteDrawing, EverySpriteAtThePicturesEdgesWritesExactlyItsRowsInside) {
  for (u16 n = 0; n < sprite::kCount; ++n) {
    const SheetCell& c = cell(n);
    // Ends as the highest row that has a pixel, since k only grows. Blank rows below it would make
    // the edge offsets miss the last visible write.
    int last = 0;
    for (int k = 0; k < c.height; ++k)
      for (int x = 0; x < c.width; ++x)
        if (c.at(x, k)) last = k;
    // With last at 31 this is 51200 - 9920 = 41280, where row 31 starts just outside. At 41279 it
    // starts at 51199 and is still drawn.
    const u16 last_row_at_end = u16(51200 - 320 * last);
    // The final offset wraps the last row to 0: with last at 31 it is 55616, so rows 0 to 30 start
    // beyond the picture and only row 31 lands in it.
    for (u16 offset : {u16(last_row_at_end - 1), last_row_at_end, u16(last_row_at_end + 1),
                       u16(51199), u16(51200), u16(65535), u16(65536 - 320 * last)}) {
      SCOPED_TRACE(c.name + " at offset " + std::to_string(offset));
      for (const Form& form : runnable_forms()) {
        SCOPED_TRACE(form.name);
        back_buffer().fill(0);
        form.sprites[n](back_buffer().data(), offset);
        EXPECT_EQ(differences(back_buffer(), expected(c, offset)), 0);
      }
    }
  }
}

// Both limits are exclusive: x runs from -31 to 287 and y from -31 to 167. The extreme 16-bit
// values would show a comparison that overflows. Clip still accepts y 160 to 167, where the
// picture has no rows left.
TEST(Clip, AcceptsPositionsInsideTheWindowOnly) {
  struct Case {
    i16 x, y;
    u16 result;
  };
  // clang-format off
  constexpr Case kCases[] = {
    //  x     y   Clip
    {-32,    0,  0},
    {-31,    0,  1},
    {287,    0,  1},
    {288,    0,  0},
    {  0,  -32,  0},
    {  0,  -31,  1},
    {  0,  167,  1},
    {  0,  168,  0},
    {-32768, 0,  0},
    {  0, 32767, 0},
  };
  // clang-format on
  for (const Case& c : kCases) {
    SCOPED_TRACE(::testing::Message() << "x " << c.x << " y " << c.y);
    EXPECT_EQ(Clip(c.x, c.y), c.result);
  }
}

// A 32-wide sprite with pixels in its columns 32 to 34 and in its row 0.
u16 reaching_sprite(const std::function<const SheetCell&(u16)>& cell) {
  // Takes the cell lookup as a function because the fixture's own is protected. The row 0 pixel
  // may be in any column; it is needed because at y 159 only row 0 is drawn. Returns kCount, which
  // is no sprite's number, when none fits.
  for (u16 n = 0; n < sprite::kCount; ++n) {
    const SheetCell& c = cell(n);
    if (c.cell_width != 32) continue;
    bool reaches = false, row_0 = false;
    for (int x = 0; x < c.width; ++x) row_0 |= c.at(x, 0) != 0;
    for (int y = 0; y < 32; ++y)
      for (int x = 32; x < c.width; ++x) reaches |= c.at(x, y) != 0;
    if (reaches && row_0) return n;
  }
  return sprite::kCount;
}

// Every byte written lies in [first, last).
std::function<bool(const BackBuffer&)> written_only_within(u32 first, u32 last) {
  return [=](const BackBuffer& b) {
    // Only nonzero bytes count as written, which suits a cleared buffer. An empty range such as 0
    // to 0 therefore demands that nothing was drawn.
    for (u32 i = 0; i < b.size(); ++i)
      if (b[i] && (i < first || i >= last)) return false;
    return true;
  };
}

TEST_F(SpriteDrawing, EdgeCasesOfPositionAndClip) {
  const u16 tile = sprite::BGU4FDC_0X0;
  const u16 reaching = reaching_sprite([](u16 n) -> const SheetCell& { return cell(n); });
  ASSERT_LT(reaching, sprite::kCount);
  const u16 reaching_tile = sprite::BGU0FDC_3X6;  // grass leaning into the next column
  const SheetCell& leaf = cell(sprite::LEAF_0x0);
  struct Case {
    const char* name;
    i16 x, y;
    u16 number;
    bool through_sprite;  // else drawn at offset y * 320 + x, as a map layer does
    std::function<bool(const BackBuffer&)> holds;
  };
  const Case cases[] = {
      {"y 160 draws nothing", 0, 160, tile, true, written_only_within(0, 0)},
      {"y 167 draws nothing", 5, 167, tile, true, written_only_within(0, 0)},
      {"y 160 at x -10 draws its row 0 into the end of row 159 and the tail", -10, 160, tile, true,
       written_only_within(159 * 320 + 310, 159 * 320 + 310 + 35)},
      {"y -31 draws only its row 31, into buffer row 0", 0, -31, tile, true,
       written_only_within(0, 35)},
      {"y 159 draws only its row 0, past column 319 into the tail", 287, 159, reaching, true,
       written_only_within(159 * 320 + 287, 159 * 320 + 287 + 35)},
      {"x -10 skips row 0 and starts row 1 at offset 310", -10, 0, tile, true,
       [&](const BackBuffer& b) {
         // At x -10 the offset is 65526, so row 0 falls outside and row 1 starts at 65846 - 65536
         // = 310. Its columns 0 to 9 fill the end of buffer row 0 and the others run on into row
         // 1.
         for (int x = 0; x < 32; ++x)
           if (b[310 + x] != cell(tile).at(x, 1)) return false;
         return written_only_within(310, 51200)(b);
       }},
      {"the leaf at x 280 puts its columns 40 on into the next row", 280, 100, sprite::LEAF_0x0,
       true,
       [&](const BackBuffer& b) {
         // 280 + 40 = 320, so column 40 of sprite row k lands in column 0 of buffer row 101 + k.
         for (int k = 0; k < leaf.height; ++k)
           for (int q = 40; q < 52; ++q)
             if (b[(101 + k) * 320 + q - 40] != leaf.at(q, k)) return false;
         return true;
       }},
      {"a tile drawn at x 288 shows only its columns 32 to 34", 288, 40, reaching_tile, false,
       [&](const BackBuffer& b) {
         const SheetCell& c = cell(reaching_tile);
         int shown = 0, overhang = 0;
         // Counts everything left of column 288. Being equal to the overhang's own pixel count
         // shows that nothing else was drawn there, and the overhang must not be empty or the case
         // would prove nothing.
         for (int y = 1; y < 160; ++y)
           for (int x = 0; x < 288; ++x) shown += b[y * 320 + x] != 0;
         for (int k = 0; k < 32; ++k)
           for (int q = 32; q < c.width; ++q) {
             if (b[(41 + k) * 320 + q - 32] != c.at(q, k)) return false;
             overhang += c.at(q, k) != 0;
           }
         return overhang > 0 && shown == overhang;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    back_buffer().fill(0);
    // Negative positions wrap: y -31 gives -9920, or 55616, and row 31 then starts at 65536, which
    // is 0.
    u16 offset = u16(c.y * 320 + c.x);
    if (c.through_sprite)
      Sprite(c.x, c.y, SpriteRef::of(c.number));
    else
      draw_sprite(SpriteRef::of(c.number), offset);
    // Two separate checks: the whole buffer against the model, then the case's own statement,
    // which doesn't rest on expected().
    EXPECT_EQ(differences(back_buffer(), expected(cell(c.number), offset)), 0);
    EXPECT_TRUE(c.holds(back_buffer()));
  }
}

TEST_F(SpriteDrawing, RefusedPositionsAndNullReferencesDrawNothing) {
  // One clearing serves all four draws, since each must leave the buffer untouched.
  back_buffer().fill(0);
  Sprite(100, 50, SpriteRef{});
  Sprite(-32, 50, SpriteRef::of(sprite::BGU4FDC_0X0));
  Sprite(100, 168, SpriteRef::of(sprite::BGU4FDC_0X0));
  draw_sprite(SpriteRef{}, 320 * 50 + 100);
  EXPECT_EQ(differences(back_buffer(), BackBuffer{}), 0);
}

// Unlike a null reference, which is skipped quietly, a reference that matches no sprite must
// fault: first the number just past the last, then a raw segment and offset.
TEST_F(SpriteDrawing, AReferenceToNoSpriteIsAnError) {
  EXPECT_THROW(draw_sprite(SpriteRef::of(sprite::kCount), 0), pc::ProgramFault);
  EXPECT_THROW(draw_sprite(SpriteRef{4, u16(kSpriteSegmentBase)}, 0), pc::ProgramFault);
}

}  // namespace
}  // namespace zorban
