#include "host/dumps/state_dump.h"

#include <iterator>

#include "host/common/screens/program_view.h"
#include "src/dialog/dialog.h"
#include "src/runtime/malloc.h"
#include "src/world/mapo.h"

namespace host {

namespace {

using json = nlohmann::ordered_json;

// A list can hold no more records than fit in the segment; a longer walk is a broken chain.
constexpr std::size_t kMostObjects = 65536 / sizeof(zorban::OBJECT);

// A field of a packed record is read into a value before it becomes JSON: the JSON
// constructors take references, and a reference to such a field may be misaligned.
template <class T>
json value(T field) {
  return field;
}

// A variable of one of the program's records, by its member.
template <auto Field>
json frame(const RunState& s) {
  return value(s.ds.frame.*Field);
}
template <auto Field>
json video(const RunState& s) {
  return value(s.ds.display.video.*Field);
}
template <auto Field>
json play(const RunState& s) {
  return value(s.ds.world.play.*Field);
}
template <auto Field>
json editor(const RunState& s) {
  return value(s.ds.editor.*Field);
}

json step(const RunState& s) {
  return s.step;
}

json layer(const zorban::MAP& m) {
  return {{"nX", value(m.nX)}, {"nY", value(m.nY)}};
}
json layers(const RunState& s) {
  const zorban::WorldData& w = s.ds.world;
  return {{"map1", layer(w.map1)},
          {"map2", layer(w.map2)},
          {"map3", layer(w.map3)},
          {"map4", layer(w.map4)}};
}

json rect(const zorban::RECT& r) {
  return json::array({value(r.nLeft), value(r.nTop), value(r.nRight), value(r.nBottom)});
}

// The class is named by the object's method table; null for a table of no class.
json class_name(const RunState& s, const zorban::OBJECT& o) {
  if (const char* name = object_class_name(s.ds, o)) return name;
  return nullptr;
}

json object(const RunState& s, const zorban::OBJECT& o) {
  return {{"class", class_name(s, o)},
          {"nX", value(o.nX)},
          {"nY", value(o.nY)},
          {"nTime", zorban::s16(o.nTime)},
          {"nSpeed", value(o.nSpeed)},
          {"nPriority", value(o.nPriority)},
          {"nFrame", value(o.nFrame)},
          {"lmMode", value(o.lmMode)},
          {"nReflect", value(o.nReflect)},
          {"rLimit", rect(o.rLimit)},
          {"rInit", rect(o.rInit)}};
}

json objects(const RunState& s) {
  json list = json::array();
  for (zorban::Far<zorban::OBJECT> node = zorban::follow(s.ds.world.map3.obFirst.lpNext);
       node.off != 0 && list.size() < kMostObjects; node = zorban::follow(node->lpNext)) {
    list.push_back(object(s, *node));
  }
  return list;
}

// The selected object's index in the list of objects, or null.
json selected(const RunState& s) {
  const zorban::EditorData& e = s.ds.editor;
  if (!e.bObjSel) return nullptr;
  std::size_t i = 0;
  for (zorban::Far<zorban::OBJECT> node = zorban::follow(s.ds.world.map3.obFirst.lpNext);
       node.off != 0 && i < kMostObjects; node = zorban::follow(node->lpNext), ++i) {
    if (node.off == e.lpSelObj.off) return i;
  }
  return nullptr;
}

json scorpions(const RunState& s) {
  const zorban::PlayData& p = s.ds.world.play;
  return {{"xx1", value(p.xx1)},       {"xx2", value(p.xx2)},       {"xx3", value(p.xx3)},
          {"xx4", value(p.xx4)},       {"xx5", value(p.xx5)},       {"xx6", value(p.xx6)},
          {"Frame1", value(p.Frame1)}, {"Frame2", value(p.Frame2)}, {"Frame3", value(p.Frame3)},
          {"Frame4", value(p.Frame4)}, {"Frame5", value(p.Frame5)}, {"Frame6", value(p.Frame6)}};
}

json arena(const RunState&) {
  json blocks = json::array();
  unsigned free_bytes = 0;
  for (const zorban::ArenaBlock& b : zorban::arena_blocks()) {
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
  return {{"template", name ? json(name) : json(nullptr)}, {"nCur", zorban::u16(d->nCur)}};
}

struct StateKey {
  const char* name;
  json (*value)(const RunState&);
};

// clang-format off
constexpr StateKey kStateKeys[] = {
  {"step",      step},
  {"mapx",      frame<&zorban::FrameData::mapx>},
  {"mapy",      frame<&zorban::FrameData::mapy>},
  {"bEdit",     play<&zorban::PlayData::bEdit>},
  {"bUpdate",   editor<&zorban::EditorData::bUpdate>},
  {"bMapMove",  editor<&zorban::EditorData::bMapMove>},
  {"bObjMove",  editor<&zorban::EditorData::bObjMove>},
  {"nType",     editor<&zorban::EditorData::nType>},
  {"nEditX",    editor<&zorban::EditorData::nEditX>},
  {"nEditY",    editor<&zorban::EditorData::nEditY>},
  {"nEditMode", editor<&zorban::EditorData::nEditMode>},
  {"bObjSel",   editor<&zorban::EditorData::bObjSel>},
  {"selected",  selected},
  {"page",      video<&zorban::VideoData::page>},
  {"layers",    layers},
  {"objects",   objects},
  {"scorpions", scorpions},
  {"arena",     arena},
  {"dialog",    dialog},
};
// clang-format on

}  // namespace

json state_json(const RunState& state) {
  json out = json::object();
  for (const StateKey& key : kStateKeys) out[key.name] = key.value(state);
  return out;
}

}  // namespace host
