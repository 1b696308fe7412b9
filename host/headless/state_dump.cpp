/*
 * Builds the state of a run as one JSON object by walking a table that pairs each key with the
 * function that makes its value. The ordered JSON type keeps the keys in table order, so a new row
 * adds its key at the same place in the output. The arena is read from the runtime itself; the
 * other values come from the RunState.
 */
#include "host/headless/state_dump.h"

#include <iterator>

#include "src/dialog/dialog.h"
#include "src/runtime/malloc.h"

namespace host {

namespace {

using json = nlohmann::ordered_json;

json step(const RunState& s) {
  return s.step;
}
json mapx(const RunState& s) {
  return s.ds.frame.mapx;
}
json mapy(const RunState& s) {
  return s.ds.frame.mapy;
}
json page(const RunState& s) {
  return s.ds.display.video.page;
}

json arena(const RunState&) {
  json blocks = json::array();
  unsigned free_bytes = 0;
  for (const zorban::ArenaBlock& b : zorban::arena_blocks()) {
    // Each block becomes an array of three: offset, size and whether it is free.
    blocks.push_back({b.offset, b.size, b.free});
    if (b.free) free_bytes += b.size;
  }
  return {{"free_bytes", free_bytes}, {"blocks", blocks}};
}

// The live dialog: null, or the template it was built from and its focus.
json dialog(const RunState& s) {
  zorban::Near<zorban::DIALOG> d = s.ds.dialog.pLive;
  if (!d) return nullptr;
  const char* name = zorban::template_name(zorban::dialog_template(d));
  // A dialog without a template name still gives an object, with a null template.
  return {{"template", name ? json(name) : json(nullptr)}, {"nCur", zorban::u16(d->nCur)}};
}

struct StateKey {
  const char* name;
  json (*value)(const RunState&);
};

// clang-format off
constexpr StateKey kStateKeys[] = {
  {"step", step},
  {"mapx", mapx},
  {"mapy", mapy},
  {"page", page},
  {"arena", arena},
  {"dialog", dialog},
};
// clang-format on

}  // namespace

json state_json(const RunState& state) {
  json out = json::object();
  for (const StateKey& key : kStateKeys) out[key.name] = key.value(state);
  return out;
}

}  // namespace host
