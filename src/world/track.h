#pragma once
// The movement-track store: 41 tracks of up to 32 moves each, kept in relative form (each move
// from the end of the previous one) with their net displacement in the header.

#include "src/base/word.h"

namespace zorban {

struct [[gnu::packed]] TRACKELE {
  i16 nX = 0;
  i16 nY = 0;
  u16 nSpeed = 0;
  u16 nWait = 0;
  friend bool operator==(const TRACKELE&, const TRACKELE&) = default;
};

struct [[gnu::packed]] TRACKHEADER {
  i16 nXMove = 0;
  i16 nYMove = 0;
  u16 nEle = 0;
  friend bool operator==(const TRACKHEADER&, const TRACKHEADER&) = default;
};

inline constexpr int kTrackSlots = 32;
inline constexpr int kTracks = 41;

struct [[gnu::packed]] TRACK {
  TRACKHEADER Header;
  TRACKELE Eles[kTrackSlots];
};

static_assert(sizeof(TRACKELE) == 8 && sizeof(TRACKHEADER) == 6 && sizeof(TRACK) == 262);

// clang-format off
inline constexpr TRACK kTrack0 = {
    //   nXMove nYMove nEle
    .Header = {-60, -30, 4},
    .Eles = {
        //  nX   nY nSpeed nWait
        {-40, -10, 2, 0},  // 0
        {-10, -10, 1, 0},  // 1
        { -5,   0, 1, 0},  // 2
        { -5, -10, 1, 0},  // 3
    },
};
// clang-format on

struct [[gnu::packed]] TrackData {
  TRACK Tracks[kTracks] = {kTrack0};
  // The element that DrawTrack highlights.
  u16 SelTrack = 0;
};

struct Move {
  i16 nX;
  i16 nY;
  friend bool operator==(const Move&, const Move&) = default;
};

// Track numbers run 0..40 and element numbers 0..31; one past them is a program fault
// (pc::ProgramFault) rather than written through.
Move GetMove(u16 nTrack, u16 nPos);
void AddEle(u16 nTrack, u16 nPos, i16 nX, i16 nY, u16 nSpeed, u16 nWait);
void DelEle(u16 nTrack, u16 nPos);
void SetEle(u16 nTrack, u16 nPos, i16 nX, i16 nY, u16 nSpeed, u16 nWait);
// Writes into slot nTrack2 the absolute points of track nTrack placed at (nX, nY).
void GetTrack(u16 nTrack, u16 nTrack2, i16 nX, i16 nY);
// Writes into slot nTrack2 the relative moves of the absolute track nTrack starting at (nX, nY).
void PutTrack(u16 nTrack, u16 nTrack2, i16 nX, i16 nY);
void DrawTrack(u16 nTrack, i16 nX, i16 nY);
void CalcTrack(u16 nTrack);

}  // namespace zorban
