#pragma once
// The tile grids of the four map layers. Written row by row as the scene reads; stored
// column by column with 12 cells a column, rows 7 to 11 empty.

#include "src/assets/sprite_refs.h"

namespace zorban {

using Grid = SpriteTable<120>;
using GridRows = std::array<std::array<u16, 10>, 7>;

constexpr Grid column_major(const GridRows& rows) {
  std::array<u16, 120> cells{};
  cells.fill(kNoSprite);
  for (std::size_t row = 0; row < rows.size(); ++row)
    for (std::size_t column = 0; column < 10; ++column)
      cells[column * 12 + row] = rows[row][column];
  return sprite_refs(cells);
}

namespace grids {

using namespace sprite;
inline constexpr u16 NONE = kNoSprite;

// clang-format off
inline constexpr Grid kMap1 = column_major({{
  // col 0      col 1        col 2        col 3        col 4        col 5        col 6        col 7        col 8        col 9
  {NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE},         // row 0
  {NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE},         // row 1
  {NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE},         // row 2
  {NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE},         // row 3
  {NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE},         // row 4
  {NONE,        NONE,        NONE,        NONE,        NONE,        BGU0FDC_5X5, NONE,        NONE,        NONE,        NONE},         // row 5
  {BGU0FDC_0X6, BGU0FDC_1X6, BGU0FDC_2X6, BGU0FDC_3X6, NONE,        BGU0FDC_5X6, BGU0FDC_6X6, BGU0FDC_7X6, NONE,        NONE},         // row 6
}});

inline constexpr Grid kMap2 = column_major({{
  // col 0      col 1        col 2        col 3        col 4        col 5        col 6        col 7        col 8        col 9
  {BGU2FDC_0X0, BGU2FDC_1X0, BGU2FDC_2X0, BGU2FDC_3X0, BGU2FDC_4X0, NONE,        NONE,        NONE,        NONE,        NONE},         // row 0
  {BGU2FDC_0X1, BGU2FDC_1X1, BGU2FDC_0X1, BGU2FDC_3X1, BGU2FDC_4X1, BGU2FDC_0X0, BGU2FDC_1X0, NONE,        NONE,        NONE},         // row 1
  {BGU2FDC_0X2, BGU2FDC_1X2, BGU2FDC_2X2, BGU2FDC_0X3, BGU2FDC_4X2, BGU2FDC_5X2, BGU2FDC_6X2, NONE,        NONE,        BGU2FDC_0X1},  // row 2
  {BGU2FDC_0X3, BGU2FDC_1X3, BGU2FDC_2X3, BGU2FDC_3X3, BGU2FDC_4X3, BGU2FDC_5X3, BGU2FDC_6X3, BGU2FDC_7X3, BGU2FDC_8X3, BGU2FDC_2X2},  // row 3
  {BGU2FDC_0X4, BGU2FDC_1X4, BGU2FDC_2X4, BGU2FDC_3X4, BGU2FDC_4X4, BGU2FDC_3X5, BGU2FDC_6X4, BGU2FDC_7X4, BGU2FDC_8X4, BGU2FDC_9X4},  // row 4
  {BGU2FDC_0X5, BGU2FDC_1X5, BGU2FDC_0X5, BGU2FDC_3X5, BGU2FDC_3X5, BGU2FDC_5X5, BGU2FDC_6X5, BGU2FDC_7X5, BGU2FDC_8X5, BGU2FDC_3X5},  // row 5
  {BGU2FDC_0X6, BGU2FDC_1X6, BGU2FDC_2X6, BGU2FDC_3X6, BGU2FDC_3X6, BGU2FDC_3X6, BGU2FDC_3X6, BGU2FDC_7X6, BGU2FDC_8X6, BGU2FDC_9X6},  // row 6
}});

inline constexpr Grid kMap3 = column_major({{
  // col 0      col 1        col 2        col 3        col 4        col 5        col 6        col 7        col 8        col 9
  {NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE},         // row 0
  {BGU3FDC_0X1, NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        NONE,        BGU3FDC_6X2},  // row 1
  {BGU3FDC_0X2, NONE,        NONE,        NONE,        NONE,        NONE,        BGU3FDC_6X2, BGU3FDC_0X1, NONE,        BGU3FDC_9X2},  // row 2
  {BGU3FDC_0X3, NONE,        BGU3FDC_2X3, NONE,        NONE,        NONE,        BGU3FDC_6X3, BGU3FDC_7X3, NONE,        BGU3FDC_9X3},  // row 3
  {BGU3FDC_0X4, BGU3FDC_1X4, BGU3FDC_2X4, BGU3FDC_3X4, BGU3FDC_4X4, BGU3FDC_5X4, BGU3FDC_6X4, BGU3FDC_7X4, BGU3FDC_8X4, BGU3FDC_4X4},  // row 4
  {BGU3FDC_0X5, BGU3FDC_1X5, BGU3FDC_0X5, BGU3FDC_3X5, BGU3FDC_4X5, BGU3FDC_1X5, BGU3FDC_0X5, BGU3FDC_3X5, BGU3FDC_4X5, BGU3FDC_1X5},  // row 5
  {BGU3FDC_0X6, BGU3FDC_1X6, BGU3FDC_2X6, BGU3FDC_3X6, BGU3FDC_4X6, BGU3FDC_5X6, BGU3FDC_6X6, BGU3FDC_3X6, BGU3FDC_4X6, BGU3FDC_9X6},  // row 6
}});

inline constexpr Grid kMap4 = column_major({{
  // col 0      col 1        col 2        col 3        col 4        col 5        col 6        col 7        col 8        col 9
  {BGU4FDC_0X0, BGU4FDC_1X0, BGU4FDC_2X0, BGU4FDC_3X0, BGU4FDC_4X0, BGU4FDC_5X0, BGU4FDC_0X1, BGU4FDC_1X1, BGU4FDC_2X1, BGU4FDC_3X1},  // row 0
  {BGU4FDC_0X1, BGU4FDC_1X1, BGU4FDC_2X1, BGU4FDC_3X1, BGU4FDC_4X1, BGU4FDC_5X1, BGU4FDC_0X0, BGU4FDC_1X0, BGU4FDC_2X0, BGU4FDC_3X0},  // row 1
  {BGU4FDC_0X0, BGU4FDC_1X0, BGU4FDC_2X0, BGU4FDC_3X0, BGU4FDC_4X0, BGU4FDC_5X0, BGU4FDC_0X1, BGU4FDC_1X1, BGU4FDC_2X1, BGU4FDC_3X1},  // row 2
  {BGU4FDC_0X1, BGU4FDC_1X1, BGU4FDC_2X1, BGU4FDC_3X1, BGU4FDC_4X1, BGU4FDC_5X1, BGU4FDC_0X0, BGU4FDC_1X0, BGU4FDC_2X0, BGU4FDC_3X0},  // row 3
  {BGU4FDC_0X0, BGU4FDC_1X0, BGU4FDC_2X0, BGU4FDC_3X0, BGU4FDC_4X0, BGU4FDC_5X0, BGU4FDC_0X1, BGU4FDC_1X1, BGU4FDC_2X1, BGU4FDC_3X1},  // row 4
  {BGU4FDC_0X1, BGU4FDC_1X1, BGU4FDC_2X1, BGU4FDC_3X1, BGU4FDC_4X1, BGU4FDC_5X1, BGU4FDC_0X0, BGU4FDC_1X0, BGU4FDC_2X0, BGU4FDC_3X0},  // row 5
  {BGU4FDC_0X6, BGU4FDC_1X6, BGU4FDC_2X6, BGU4FDC_3X6, BGU4FDC_4X6, BGU4FDC_5X6, BGU4FDC_6X6, BGU4FDC_7X6, BGU4FDC_8X6, BGU4FDC_9X6},  // row 6
}});
// clang-format on

}  // namespace grids

}  // namespace zorban
