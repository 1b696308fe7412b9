/*
 * Edits, converts and draws movement tracks held in a fixed table. Track and element numbers pass
 * through track and element, which check them before use. The editing calls finish with CalcTrack
 * so that the header's net displacement matches the moves. GetTrack and PutTrack convert between
 * relative moves and absolute points, and copy the header as it is.
 */
#include "src/world/track.h"

#include "src/base/binding.h"
#include "src/ui/rectangl.h"
#include "src/world/world_data.h"

namespace zorban {

namespace {

constexpr u16 kSelectedLine = 0xA4;
constexpr u16 kLine = 0x60;
constexpr u16 kSelectedMarker = 0xE0;
constexpr u16 kMarker = 0x6F;
constexpr i16 kMarkerHalf = 4;

// A number past the ranges, which only a changed memory gives, faults rather than being written
// through.
TRACK& track(u16 nTrack) {
  if (nTrack >= kTracks) throw pc::ProgramFault("track number past the table");
  return world_data().tracks.Tracks[nTrack];
}

TRACKELE& element(TRACK& t, u16 nPos) {
  if (nPos >= kTrackSlots) throw pc::ProgramFault("track element past the track");
  return t.Eles[nPos];
}

// Sums wrap in 16 bits instead of overflowing: 32767 + 1 gives -32768.
i16 add16(i16 a, i16 b) {
  return s16(w16(a + b));
}
i16 sub16(i16 a, i16 b) {
  return s16(w16(a - b));
}

}  // namespace

Move GetMove(u16 nTrack, u16 nPos) {
  const TRACKELE& e = element(track(nTrack), nPos);
  return {e.nX, e.nY};
}

void AddEle(u16 nTrack, u16 nPos, i16 nX, i16 nY, u16 nSpeed, u16 nWait) {
  TRACK& t = track(nTrack);
  // A full track is left unchanged.
  if (t.Header.nEle != kTrackSlots) {
    TRACKELE& added = element(t, nPos);
    // Copying from the top down keeps each slot from being overwritten before it has moved up.
    for (int k = kTrackSlots - 1; k > nPos; --k) t.Eles[k] = t.Eles[k - 1];
    added = {nX, nY, nSpeed, nWait};
    ++t.Header.nEle;
    // The new move splits the old one, so the points after it stay where they were.
    if (nPos + 1 < t.Header.nEle) {
      // Inserting 5 at position 1 of the x moves 10, 30 gives 10, 5, 25, so the track still ends
      // at 40.
      TRACKELE& next = t.Eles[nPos + 1];
      next.nX = sub16(next.nX, nX);
      next.nY = sub16(next.nY, nY);
    }
  }
  CalcTrack(nTrack);
}

void DelEle(u16 nTrack, u16 nPos) {
  TRACK& t = track(nTrack);
  if (t.Header.nEle != 0) {
    TRACKELE& removed = element(t, nPos);
    // Saved first, because the shift below puts the following move into this same slot.
    Move m{removed.nX, removed.nY};
    for (int k = nPos; k < kTrackSlots - 1; ++k) t.Eles[k] = t.Eles[k + 1];
    // The following move absorbs the removed one; after the last element this only changes a
    // slot beyond the track.
    removed.nX = add16(removed.nX, m.nX);
    // Deleting position 1 of 10, 5, 25 gives 10, 30, so the end stays at 40.
    removed.nY = add16(removed.nY, m.nY);
    --t.Header.nEle;
  }
  CalcTrack(nTrack);
}

// Unlike AddEle, this does not adjust the next move, so changing a displacement shifts all later
// points.
void SetEle(u16 nTrack, u16 nPos, i16 nX, i16 nY, u16 nSpeed, u16 nWait) {
  element(track(nTrack), nPos) = {nX, nY, nSpeed, nWait};
  CalcTrack(nTrack);
}

void GetTrack(u16 nTrack, u16 nTrack2, i16 nX, i16 nY) {
  TRACK& from = track(nTrack);
  TRACK& to = track(nTrack2);
  to.Header = from.Header;
  Move p{nX, nY};
  for (int k = 0; k < kTrackSlots; ++k) {
    // Moves 10, 5 placed at x 100 become points 110, 115. Each slot is read before it is written,
    // so both numbers may name the same track.
    p = {add16(p.nX, from.Eles[k].nX), add16(p.nY, from.Eles[k].nY)};
    to.Eles[k] = {p.nX, p.nY, from.Eles[k].nSpeed, from.Eles[k].nWait};
  }
}

void PutTrack(u16 nTrack, u16 nTrack2, i16 nX, i16 nY) {
  TRACK& from = track(nTrack);
  TRACK& to = track(nTrack2);
  to.Header = from.Header;
  Move q{nX, nY};
  for (int k = 0; k < kTrackSlots; ++k) {
    // Copied before the write below, so converting in place still has the old point for the next
    // difference. Points 110, 115 from x 100 become 10, 5 again.
    Move point{from.Eles[k].nX, from.Eles[k].nY};
    to.Eles[k] = {sub16(point.nX, q.nX), sub16(point.nY, q.nY), from.Eles[k].nSpeed,
                  from.Eles[k].nWait};
    q = point;
  }
}

void DrawTrack(u16 nTrack, i16 nX, i16 nY) {
  const TRACK& t = track(nTrack);
  MoveTo(nX, nY);
  // The second bound keeps the loop inside Eles whatever nEle holds.
  for (u16 k = 0; k < t.Header.nEle && k < kTrackSlots; ++k) {
    bool selected = k == world_data().tracks.SelTrack;
    LineRel(t.Eles[k].nX, t.Eles[k].nY, selected ? kSelectedLine : kLine);
    // LineRel has moved the current position, so the marker is centred on the end of the move.
    CurPos at = GetPos();
    Rectangle(sub16(at.nCurX, kMarkerHalf), sub16(at.nCurY, kMarkerHalf),
              add16(at.nCurX, kMarkerHalf), add16(at.nCurY, kMarkerHalf),
              selected ? kSelectedMarker : kMarker);
  }
}

void CalcTrack(u16 nTrack) {
  TRACK& t = track(nTrack);
  i16 x = 0, y = 0;
  // For kTrack0, x is -40 - 10 - 5 - 5 = -60 and y is -10 - 10 + 0 - 10 = -30.
  for (u16 k = 0; k < t.Header.nEle && k < kTrackSlots; ++k) {
    x = add16(x, t.Eles[k].nX);
    y = add16(y, t.Eles[k].nY);
  }
  t.Header.nXMove = x;
  t.Header.nYMove = y;
}

}  // namespace zorban
