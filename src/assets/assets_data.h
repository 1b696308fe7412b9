/*
 * Lays out the game's asset tables as one packed block, each member starting as a copy of a
 * constant table. A set names its sprite frames and, if composite, its picture table; an animation
 * gives the length of its cycle and points at its frame elements. The records start with empty
 * near pointers, so link_assets has to run on an instance before anything follows them. Tables,
 * records and palettes are all held by value in the same block.
 */
#pragma once
// The assets subsystem's part of the data segment: the map grids, the animation sets and
// tables, and the palettes. The near pointers between them are filled by link_assets.

#include "sprites/palettes.h"
#include "src/assets/animation_records.h"
#include "src/assets/map_grids.h"
#include "src/assets/scorpion_tables.h"
#include "src/assets/zorban_tables.h"

namespace zorban {

using Palette = std::array<u8, 768>;

// Packed, so members lie back to back in declaration order. Adding, resizing or moving one shifts
// all those after it, and near pointers filled earlier no longer match.
struct [[gnu::packed]] AssetsData {
  Grid _MAP1 = grids::kMap1;
  Grid _MAP2 = grids::kMap2;
  Grid _MAP3 = grids::kMap3;
  Grid _MAP4 = grids::kMap4;

  SpriteTable<80> ScorpionFrames = scorpion::kFrames;
  // The 64 headers take 128 bytes and the 108 placements 324, so this table fills 452 bytes.
  CompositePictures<108> ScorpionObjects = scorpion::kObjects;
  FrameTable<scorpion::kWalkFrames, scorpion::kWalkElements> ScorpionWalkLeft = scorpion::kWalkLeft;

  SpriteTable<122> ZorbanFrames = hero::kFrames;
  // One entry shorter than ZorbanFrames: sprite numbers 0 to 120 have a mirror entry, 121 has
  // none.
  std::array<u8, 121> ZorbanFlip = hero::kFlip;
  hero::Frames<hero::kAttackLowFrames> ZorbanAttackLow = hero::kAttackLow;
  hero::Frames<hero::kAttack2Frames> ZorbanAttack2 = hero::kAttack2;
  hero::Frames<hero::kAttackFrames> ZorbanAttack = hero::kAttack;
  hero::Frames<hero::kBalanceFrames> ZorbanBalance = hero::kBalance;
  hero::Frames<hero::kBikeLeftFrames> ZorbanBikeLeft = hero::kBikeLeft;
  hero::Frames<hero::kDeathFrames> ZorbanDeath = hero::kDeath;
  hero::Frames<hero::kDownLeftFrames> ZorbanDownLeft = hero::kDownLeft;
  hero::Frames<hero::kFallFrames> ZorbanFall = hero::kFall;
  hero::Frames<hero::kFireLeftFrames> ZorbanFireLeft = hero::kFireLeft;
  hero::Frames<hero::kJump1Frames> ZorbanJump1 = hero::kJump1;
  hero::Frames<hero::kJump2Frames> ZorbanJump2 = hero::kJump2;
  hero::Frames<hero::kJumpAttackFrames> ZorbanJumpAttack = hero::kJumpAttack;
  hero::Frames<hero::kRunLeftFrames> ZorbanRunLeft = hero::kRunLeft;
  hero::Frames<hero::kStarsFrames> ZorbanStars = hero::kStars;
  hero::Frames<hero::kUNALFrames> ZorbanUNAL = hero::kUNAL;
  hero::Frames<hero::kUnderFrames> ZorbanUnder = hero::kUnder;
  hero::Frames<hero::kUNMLFrames> ZorbanUNML = hero::kUNML;
  hero::Frames<hero::kWaitFrames> ZorbanWait = hero::kWait;
  hero::Frames<hero::kWalkFrames> ZorbanWalk = hero::kWalk;
  hero::Frames<hero::kWalkLeftFrames> ZorbanWalkLeft = hero::kWalkLeft;

  // Each cycles through all stored frames of its table but the last.
  ANIMATION ScoWalkLeft = {.nMax = 30, .nAdd = 0, .nFrames = scorpion::kWalkElements, .pAnim = {}};
  // One cycle reads nMax * nFrames consecutive elements, here 15 * kElements records of three
  // bytes.
  ANIMATION ZorBikeLeft = {.nMax = 15, .nAdd = 0, .nFrames = hero::kElements, .pAnim = {}};
  ANIMATION ZorDeath = {.nMax = 31, .nAdd = 0, .nFrames = hero::kElements, .pAnim = {}};
  ANIMATION ZorStar = {.nMax = 39, .nAdd = 0, .nFrames = hero::kElements, .pAnim = {}};
  ANIMATION ZorUNAL = {.nMax = 15, .nAdd = 0, .nFrames = hero::kElements, .pAnim = {}};
  ANIMATION ZorWait = {.nMax = 45, .nAdd = 0, .nFrames = hero::kElements, .pAnim = {}};
  ANIMATION ZorWalkLeft = {.nMax = 24, .nAdd = 0, .nFrames = hero::kElements, .pAnim = {}};

  // As a composite set, its elements' bObject values are picture numbers looked up through pObjs.
  ANIMINFO Scorpion = {.pFrames = {}, .pFlip = {}, .nType = 1, .pObjs = {}};
  // As a direct set, its elements name sprites themselves, and pFlip gives each one's mirror.
  ANIMINFO Zorban = {.pFrames = {}, .pFlip = {}, .nType = 0, .pObjs = {}};

  // The ten palettes take 7,680 bytes of the block.
  Palette BGU0FDCPAL = palette::BGU0FDCPAL;
  Palette BGU2FDCPAL = palette::BGU2FDCPAL;
  Palette BGU3FDCPAL = palette::BGU3FDCPAL;
  Palette BGU4FDCPAL = palette::BGU4FDCPAL;
  Palette SCOCHR1PAL = palette::SCOCHR1PAL;
  Palette SCOCHR2PAL = palette::SCOCHR2PAL;
  Palette ZORBANPAL = palette::ZORBANPAL;
  Palette DFPAL = palette::DFPAL;
  Palette CUR1PAL = palette::CUR1PAL;
  Palette CUR2PAL = palette::CUR2PAL;
};

// The bound instance's assets part.
AssetsData& assets_data();

// Fills the near pointers between the records of a data segment that starts at segment.
void link_assets(AssetsData& a, const void* segment);

}  // namespace zorban
