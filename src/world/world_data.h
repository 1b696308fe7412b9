#pragma once
// The world subsystem's part of the data segment: the method tables, the four layers, the
// track store and the play mode's globals.

#include "src/base/refs.h"
#include "src/world/mapo.h"
#include "src/world/object.h"
#include "src/world/play.h"
#include "src/world/track.h"

namespace zorban {

struct [[gnu::packed]] WorldData {
  Table_OBJECT TableAddr_OBJECT = {
      .Update = routine::object_null,
      .Display = routine::object_display,
      .Define = routine::object_null_define,
  };
  Table_OBJECT TableAddr_LEAFPLAT = {
      .Update = routine::leafplat_update,
      .Display = routine::leafplat_display,
      .Define = routine::leafplat_define,
  };
  Table_OBJECT TableAddr_LEAFPLAT2 = {
      .Update = routine::leafplat2_update,
      .Display = routine::leafplat_display,
      .Define = routine::leafplat_define,
  };
  Table_OBJECT TableAddr_PLAYER = {
      .Update = routine::player_update,
      .Display = routine::object_display,
      .Define = routine::player_define,
  };

  MAP map1 = {};
  MAP map2 = {};
  MAP map3 = {};
  MAP map4 = {};

  TrackData tracks;
  PlayData play;

  char szGotMap[8] = "Got Map";
  char szAboutMap[21] = "About to display map";
};

// The bound instance's world part.
WorldData& world_data();

}  // namespace zorban
