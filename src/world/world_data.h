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
      .Update = Routine::object_null,
      .Display = Routine::object_display,
      .Define = Routine::object_null,
  };
  Table_OBJECT TableAddr_LEAFPLAT = {
      .Update = Routine::leafplat_update,
      .Display = Routine::leafplat_display,
      .Define = Routine::leafplat_define,
  };
  Table_OBJECT TableAddr_LEAFPLAT2 = {
      .Update = Routine::leafplat2_update,
      .Display = Routine::leafplat_display,
      .Define = Routine::leafplat_define,
  };
  Table_OBJECT TableAddr_PLAYER = {
      .Update = Routine::player_update,
      .Display = Routine::object_display,
      .Define = Routine::player_define,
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
