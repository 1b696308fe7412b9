/*
 * Points the animation records at their tables in the same data segment, as 16-bit offsets from
 * its start.
 */
#include "src/assets/assets_data.h"

namespace zorban {

// The tables must lie past the segment's first byte and below 65536: near_in throws otherwise,
// since offset 0 means null.
void link_assets(AssetsData& a, const void* segment) {
  a.ScoWalkLeft.pAnim = near_in(segment, a.ScorpionWalkLeft.data());
  a.ZorBikeLeft.pAnim = near_in(segment, a.ZorbanBikeLeft.data());
  a.ZorDeath.pAnim = near_in(segment, a.ZorbanDeath.data());
  a.ZorStar.pAnim = near_in(segment, a.ZorbanStars.data());
  a.ZorUNAL.pAnim = near_in(segment, a.ZorbanUNAL.data());
  a.ZorWait.pAnim = near_in(segment, a.ZorbanWait.data());
  a.ZorWalkLeft.pAnim = near_in(segment, a.ZorbanWalkLeft.data());

  a.Scorpion.pFrames = near_in(segment, a.ScorpionFrames.data());
  a.Scorpion.pObjs = near_in(segment, a.ScorpionObjects.headers.data());
  a.Zorban.pFrames = near_in(segment, a.ZorbanFrames.data());
  a.Zorban.pFlip = near_in(segment, a.ZorbanFlip.data());
}

}  // namespace zorban
