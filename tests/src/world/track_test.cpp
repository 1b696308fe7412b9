/*
 * Exercises the track editing calls on the tables of a fresh program instance. A track is a header
 * with the summed x and y of its moves and their count, followed by 32 element slots, and an edit
 * has to keep the header in step. GetTrack turns relative moves into absolute points from a start
 * position, PutTrack turns them back, and DrawTrack plots the path into the back buffer.
 */
#include "src/world/track.h"

#include <gtest/gtest.h>

#include <vector>

#include "src/frame/instance.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

class Track : public ProgramTest {
 protected:
  TRACK& track(int n) { return memory->ds.world.tracks.Tracks[n]; }

  std::vector<Move> moves(int n) {
    std::vector<Move> m;
    for (int k = 0; k < track(n).Header.nEle; ++k) m.push_back(GetMove(u16(n), u16(k)));
    return m;
  }

  void fill(int n, int count) {
    // Each k equals the number of elements so far, so every call appends; the track has to start
    // empty.
    for (int k = 0; k < count; ++k) AddEle(u16(n), u16(k), 1, 2, 3, 4);
  }

  u8 pixel(int x, int y) { return memory->back_buffer[y * 320 + x]; }
};

TEST_F(Track, TrackZeroStartsWithFourMoves) {
  CalcTrack(0);
  EXPECT_EQ(track(0).Header, (TRACKHEADER{-60, -30, 4}));
  EXPECT_EQ(moves(0), (std::vector<Move>{{-40, -10}, {-10, -10}, {-5, 0}, {-5, -10}}));
  EXPECT_EQ(track(0).Eles[0].nSpeed, 2);
  EXPECT_EQ(track(1).Header, (TRACKHEADER{0, 0, 0}));
}

TEST_F(Track, AddEleSplitsTheFollowingMove) {
  // The old move (-10,-10) becomes (-4,-4) and the rest (-6,-6), so later points and the header's
  // sums stay where they were.
  AddEle(0, 1, -4, -4, 7, 8);
  EXPECT_EQ(moves(0), (std::vector<Move>{{-40, -10}, {-4, -4}, {-6, -6}, {-5, 0}, {-5, -10}}));
  EXPECT_EQ(track(0).Header, (TRACKHEADER{-60, -30, 5}));
  EXPECT_EQ(track(0).Eles[1], (TRACKELE{-4, -4, 7, 8}));
  EXPECT_EQ(track(0).Eles[2].nSpeed, 1) << "the split move keeps its speed";
}

TEST_F(Track, AddEleAtTheEndAppends) {
  AddEle(0, 4, 3, -7, 1, 0);
  EXPECT_EQ(track(0).Header, (TRACKHEADER{-57, -37, 5}));
  EXPECT_EQ(GetMove(0, 4), (Move{3, -7}));
}

TEST_F(Track, FullTrackRefusesAnElementButTakesAReplacement) {
  fill(5, 32);
  ASSERT_EQ(track(5).Header, (TRACKHEADER{32, 64, 32}));
  AddEle(5, 0, 100, 100, 0, 0);
  AddEle(5, 32, 100, 100, 0, 0);
  EXPECT_EQ(track(5).Header, (TRACKHEADER{32, 64, 32}));
  EXPECT_EQ(GetMove(5, 0), (Move{1, 2}));

  // A replacement needs no free slot: x becomes 32 - 1 - 9 = 22 and y 64 - 2 + 10 = 72.
  SetEle(5, 31, -9, 10, 5, 6);
  EXPECT_EQ(track(5).Eles[31], (TRACKELE{-9, 10, 5, 6}));
  EXPECT_EQ(track(5).Header, (TRACKHEADER{22, 72, 32}));
}

TEST_F(Track, DelEleKeepsTheFollowingPoint) {
  // The removed move is added to the next one: (-40,-10) and (-10,-10) give (-50,-20).
  DelEle(0, 0);
  EXPECT_EQ(moves(0), (std::vector<Move>{{-50, -20}, {-5, 0}, {-5, -10}}));
  EXPECT_EQ(track(0).Header, (TRACKHEADER{-60, -30, 3}));
}

TEST_F(Track, DelEleOfTheLastElementDropsItsMove) {
  DelEle(0, 3);
  EXPECT_EQ(moves(0), (std::vector<Move>{{-40, -10}, {-10, -10}, {-5, 0}}));
  EXPECT_EQ(track(0).Header, (TRACKHEADER{-55, -20, 3}));
}

TEST_F(Track, EmptyTrackHeaderIsZero) {
  track(3).Header = {11, 12, 0};
  DelEle(3, 0);
  EXPECT_EQ(track(3).Header, (TRACKHEADER{0, 0, 0}));
  track(3).Header = {11, 12, 0};
  CalcTrack(3);
  EXPECT_EQ(track(3).Header, (TRACKHEADER{0, 0, 0}));
}

TEST_F(Track, SetEleShiftsLaterPoints) {
  // The later moves are untouched, so losing (-10,-10) shifts the end from (-60,-30) to (-50,-20).
  SetEle(0, 1, 0, 0, 9, 9);
  EXPECT_EQ(track(0).Header, (TRACKHEADER{-50, -20, 4}));
}

TEST_F(Track, GetTrackGivesPointsAndPutTrackUndoesIt) {
  GetTrack(0, 1, 100, 100);
  EXPECT_EQ(moves(1), (std::vector<Move>{{60, 90}, {50, 80}, {45, 80}, {40, 70}}));
  // The header is copied as it is and still holds the sums of the moves, not of the points.
  EXPECT_EQ(track(1).Header, track(0).Header);
  EXPECT_EQ(track(1).Eles[0].nSpeed, 2);
  EXPECT_EQ(track(1).Eles[31], (TRACKELE{40, 70, 0, 0})) << "all 32 slots are converted";

  PutTrack(1, 2, 100, 100);
  EXPECT_EQ(moves(2), moves(0));
  EXPECT_EQ(track(2).Eles[31], (TRACKELE{0, 0, 0, 0}));
}

TEST_F(Track, ConversionsWorkInPlace) {
  GetTrack(0, 0, 100, 100);
  EXPECT_EQ(GetMove(0, 3), (Move{40, 70}));
  // Going back in place, each move needs the point before it, whose slot is already overwritten:
  // the second move is 50 - 60 = -10, but slot 0 now holds -40.
  PutTrack(0, 0, 100, 100);
  EXPECT_EQ(moves(0), (std::vector<Move>{{-40, -10}, {-10, -10}, {-5, 0}, {-5, -10}}));
}

TEST_F(Track, DrawTrackHighlightsTheSelectedElement) {
  DrawTrack(0, 100, 100);
  // First move (100,100) to (60,90) with its marker around (60,90).
  EXPECT_EQ(pixel(100, 100), 0xA4);
  EXPECT_EQ(pixel(80, 95), 0xA4);
  EXPECT_EQ(pixel(63, 86), 0xE0) << "marker corner";
  EXPECT_EQ(pixel(60, 94), 0xE0) << "marker bottom edge";
  // Second move to (50,80), marker around it.
  EXPECT_EQ(pixel(55, 85), 0x60);
  EXPECT_EQ(pixel(46, 76), 0x6F);
  // Last marker around (40,70).
  EXPECT_EQ(pixel(36, 74), 0x6F);
  EXPECT_EQ(pixel(40, 70), 0x60) << "the line end, after the previous marker";
}

TEST_F(Track, EmptyTrackDrawsNothing) {
  DrawTrack(7, 100, 100);
  for (u8 b : memory->back_buffer) ASSERT_EQ(b, 0);
}

TEST_F(Track, NumbersPastTheTablesAreRefused) {
  EXPECT_THROW(GetMove(41, 0), pc::ProgramFault);
  // Slots run from 0 to 31, so 32 is the first one refused.
  EXPECT_THROW(SetEle(0, 32, 0, 0, 0, 0), pc::ProgramFault);
}

}  // namespace
}  // namespace zorban
