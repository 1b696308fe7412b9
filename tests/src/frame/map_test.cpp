/*
 * Checks the three positions layer_positions derives from a scene position: by the expected rows,
 * map1 moves twice as far as the scene, map2 half as far and map3 equally, on vertical bases of
 * 64, 24 and 32 in wrapping 16-bit values.
 */
#include "src/frame/map.h"

#include <gtest/gtest.h>

namespace zorban {
namespace {

struct LayerCase {
  const char* name;
  u16 mapx, mapy;
  // At mapy 65535, or -1, map2.y is -1 halved and rounded down, plus 24: 23.
  LayerPosition map1, map2, map3;
};

// clang-format off
const LayerCase kLayerCases[] = {
  // name                  mapx    mapy    map1            map2            map3
  {"origin",               0,      0,      {0, 64},        {0, 24},        {0, 32}},
  {"scene at 100,10",      100,    10,     {200, 84},      {50, 29},       {100, 42}},
  {"mapx wraps",           65535,  0,      {65534, 64},    {32767, 24},    {65535, 32}},
  {"mapy -32",             0,      65504,  {0, 0},         {0, 8},         {0, 0}},
  {"mapy -1",              0,      65535,  {0, 62},        {0, 23},        {0, 31}},
  {"mapx high bit",        32768,  0,      {0, 64},        {16384, 24},    {32768, 32}},
};
// clang-format on

TEST(LayerPositions, FollowTheScenePositionWithWrapAround) {
  for (const LayerCase& c : kLayerCases) {
    SCOPED_TRACE(c.name);
    LayerPositions p = layer_positions(c.mapx, c.mapy);
    EXPECT_EQ(p.map1, c.map1);
    EXPECT_EQ(p.map2, c.map2);
    EXPECT_EQ(p.map3, c.map3);
  }
}

}  // namespace
}  // namespace zorban
