#pragma once
// The scene built once at start-up: the four layers bound to their grids and limited to them,
// a leaf platform and the player on the main layer.

namespace zorban {

void BuildScene();

}  // namespace zorban
