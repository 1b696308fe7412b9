/*
 * Reads the program's data segment and turns its flags, references and method tables into values a
 * host can show. editor_view is the main path: it returns nothing outside edit mode, then copies
 * the editor's flags, and follows the selection through object_at and object_class_name. Results
 * are copies or string literals, so none of them points into the segment.
 */
#include "host/common/screens/program_view.h"

#include <cstring>
#include <utility>

#include "src/base/segments.h"

namespace host {

namespace {

// The object a far reference names in the data segment, copied out; none when the reference
// lies elsewhere or the record would run past the segment's end.
std::optional<zorban::OBJECT> object_at(const zorban::DataSegment& ds,
                                        zorban::Far<zorban::OBJECT> ref) {
  // Offset 0 counts as no object. The sum is done in size_t, so a record near the top of the
  // segment is refused and does not wrap round.
  if (ref.seg != zorban::kDataSegment || ref.off == 0 ||
      std::size_t(ref.off) + sizeof(zorban::OBJECT) > sizeof(zorban::DataSegment)) {
    return std::nullopt;
  }
  zorban::OBJECT object;
  std::memcpy(&object, reinterpret_cast<const std::uint8_t*>(&ds) + ref.off, sizeof object);
  return object;
}

std::string type_name(zorban::i16 type) {
  // The object factory's type numbers.
  if (type == 0) return "LEAFPLAT";
  if (type == 1) return "LEAFPLAT2";
  // Other numbers stay visible, so 5 reads "type 5".
  return "type " + std::to_string(type);
}

}  // namespace

bool in_edit_mode(const zorban::DataSegment& ds) {
  return ds.world.play.bEdit != 0;
}

bool draws_mouse_cursor(const zorban::DataSegment& ds) {
  return in_edit_mode(ds) && ds.editor.bObjMove != 0;
}

const char* object_class_name(const zorban::DataSegment& ds, const zorban::OBJECT& object) {
  const zorban::WorldData& w = ds.world;
  const std::pair<const zorban::Table_OBJECT*, const char*> classes[] = {
      {&w.TableAddr_OBJECT, "OBJECT"},
      {&w.TableAddr_LEAFPLAT, "LEAFPLAT"},
      {&w.TableAddr_LEAFPLAT2, "LEAFPLAT2"},
      {&w.TableAddr_PLAYER, "PLAYER"},
  };
  for (auto [table, name] : classes) {
    // An object holds its method table as a near offset, so each table's address is turned into
    // its offset in this segment before comparing.
    if (zorban::near_in(&ds, table) == object.Mptr_OBJECT) return name;
  }
  return nullptr;
}

std::optional<EditorView> editor_view(const zorban::DataSegment& ds) {
  if (!in_edit_mode(ds)) return std::nullopt;
  const zorban::EditorData& e = ds.editor;
  EditorView view;
  view.new_type = type_name(e.nType);
  view.editing_objects = e.bObjMove != 0;
  view.moving_map = e.bMapMove != 0;
  view.no_dialog = !e.pDialog;
  // The selection reference is looked at only when this flag is set.
  if (e.bObjSel == 0) return view;
  if (std::optional<zorban::OBJECT> object = object_at(ds, e.lpSelObj)) {
    const char* name = object_class_name(ds, *object);
    // An unknown table still counts as a selection, named "?"; a reference that object_at refuses
    // leaves `selected` empty.
    view.selected = EditorView::Selected{name ? name : "?", object->nSpeed};
  }
  return view;
}

}  // namespace host
