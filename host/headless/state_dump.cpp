#include "host/headless/state_dump.h"

#include <iterator>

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
};
// clang-format on

}  // namespace

json state_json(const RunState& state) {
  json out = json::object();
  for (const StateKey& key : kStateKeys) out[key.name] = key.value(state);
  return out;
}

}  // namespace host
