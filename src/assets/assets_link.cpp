#include "src/frame/data_segment.h"

namespace zorban {

void link_assets(DataSegment& ds) {
  AssetsData& a = ds.assets;
  a.ScoWalkLeft.pAnim = near_in(&ds, a.ScorpionWalkLeft.data());
  a.ZorBikeLeft.pAnim = near_in(&ds, a.ZorbanBikeLeft.data());
  a.ZorDeath.pAnim = near_in(&ds, a.ZorbanDeath.data());
  a.ZorStar.pAnim = near_in(&ds, a.ZorbanStars.data());
  a.ZorUNAL.pAnim = near_in(&ds, a.ZorbanUNAL.data());
  a.ZorWait.pAnim = near_in(&ds, a.ZorbanWait.data());
  a.ZorWalkLeft.pAnim = near_in(&ds, a.ZorbanWalkLeft.data());

  a.Scorpion.pFrames = near_in(&ds, a.ScorpionFrames.data());
  a.Scorpion.pObjs = near_in(&ds, a.ScorpionObjects.headers.data());
  a.Zorban.pFrames = near_in(&ds, a.ZorbanFrames.data());
  a.Zorban.pFlip = near_in(&ds, a.ZorbanFlip.data());
}

}  // namespace zorban
