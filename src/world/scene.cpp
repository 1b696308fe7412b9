/*
 * Prepares the four layers and places the first objects. Each layer gets its grid and then its
 * limits, in that order because map_init resets the limits; the objects are then constructed and
 * linked into map3's list.
 */
#include "src/world/scene.h"

#include "src/assets/assets_data.h"
#include "src/base/binding.h"
#include "src/world/leafplat.h"
#include "src/world/mapo.h"
#include "src/world/player.h"
#include "src/world/world_data.h"

namespace zorban {

namespace {

constexpr u16 kGridColumns = 10;

Far<SpriteRef> grid_ref(Grid& grid) {
  return Far<SpriteRef>::in_data_segment(near_of(grid.data()));
}

// An object the arena had no room for is left out.
void add_to(MAP& layer, Far<OBJECT> object, u16 z) {
  if (!object.null()) object_add(object, list_head(layer), z);
}

}  // namespace

void BuildScene() {
  WorldData& w = world_data();
  AssetsData& a = assets_data();
  map_init(layer_ref(w.map1), grid_ref(a._MAP1));
  map_init(layer_ref(w.map3), grid_ref(a._MAP3));
  map_init(layer_ref(w.map2), grid_ref(a._MAP2));
  map_init(layer_ref(w.map4), grid_ref(a._MAP4));
  for (MAP* layer : {&w.map1, &w.map2, &w.map3, &w.map4}) {
    map_limit(layer_ref(*layer), kGridColumns, kGridRows);
  }
  // A list head of priority 0 stops both searches at once, so the player, added second, comes
  // before the platform in the list and is drawn first.
  add_to(w.map3, leafplat_construct({}, 200, 120), 2);
  add_to(w.map3, player_construct({}, 60, 120), 1);
}

}  // namespace zorban
