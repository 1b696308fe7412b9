// Whole frames of a headless run against the picture their drawing rules make: each recorded
// frame's back buffer is painted again, from the one before it and the state the frame drew,
// by the drawing primitives alone (tiles at their cell offsets, each object by its class's
// display rule, the parade, the outlines, the cursor) in the documented order.

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>

#include "host/common/runs/run_program.h"
#include "host/common/runs/script.h"
#include "host/headless/headless_host.h"
#include "sprites/sprite_numbers.h"
#include "src/display/sprite.h"
#include "src/editor/selection.h"
#include "src/frame/instance.h"
#include "src/ui/rectangl.h"
#include "src/world/mapo.h"
#include "src/world/newspr.h"
#include "tests/program_test.h"

namespace zorban {
namespace {

// The program's memory after each wanted frame and after the frame before it; the run ends
// after the last wanted frame. Frames are counted apart from the steps, which key waits take too.
class FrameRecorder : public pc::Host {
 public:
  FrameRecorder(host::HeadlessHost& inner, const ProgramMemory& memory, std::set<int> wanted)
      : inner_(inner), memory_(memory), wanted_(std::move(wanted)) {}

  void at_poll_point(pc::Pc& pc, pc::PollPoint point) override {
    if (point == pc::PollPoint::frame_shown) {
      ++frame_;
      if (wanted_.contains(frame_) || wanted_.contains(frame_ + 1)) {
        frames_[frame_] = std::make_unique<ProgramMemory>(memory_);
      }
      if (frame_ == *wanted_.rbegin()) throw host::StepsReached{};
    }
    inner_.at_poll_point(pc, point);
  }

  const ProgramMemory& after(int frame) const { return *frames_.at(frame); }

 private:
  host::HeadlessHost& inner_;
  const ProgramMemory& memory_;
  std::set<int> wanted_;
  std::map<int, std::unique_ptr<ProgramMemory>> frames_;
  int frame_ = -1;
};

constexpr u16 kRowBytes = 320;
constexpr u16 kTile = 32;

// A layer's tiles: ten screen columns from the one holding nX, six rows from the one holding
// nY (taken signed), the top-left cell at -(dy * 320) - dx; rows at or past nMaxY are empty.
void paint_tiles(const MAP& m) {
  u16 dx = m.nX % kTile;
  u16 dy = m.nY % kTile;
  i16 first_row = i16(s16(m.nY) >= 0 ? s16(m.nY) / kTile : -((kTile - 1 - s16(m.nY)) / kTile));
  for (u16 c = 0; c < 10; ++c) {
    u16 column = u16((m.nX / kTile + c) % m.nMaxX);
    for (u16 k = 0; k < 6; ++k) {
      u16 row = u16(first_row + k);
      if (row >= m.nMaxY) continue;
      SpriteRef tile =
          *Far<SpriteRef>{u16(m.lpMap.off + (column * kGridRows + row) * 4), m.lpMap.seg};
      if (tile.seg == 0) continue;
      draw_sprite(tile, u16(c * kTile + k * kTile * kRowBytes - dy * kRowBytes - dx));
    }
  }
}

// A leaf's picture has its top-left corner at its place; every other object's frame is drawn
// by ShowFrame with its anchor there.
void paint_objects(const MAP& m) {
  const WorldData& w = ds().world;
  for (Far<OBJECT> node = follow(m.obFirst.lpNext); !node.null(); node = follow(node->lpNext)) {
    const OBJECT& o = *node;
    Near<Table_OBJECT> table = o.Mptr_OBJECT;
    if (table == near_of(&w.TableAddr_LEAFPLAT) || table == near_of(&w.TableAddr_LEAFPLAT2)) {
      Sprite(s16(u16(o.nX - m.nX)), s16(u16(o.nY - m.nY)), o.lpFrame);
    } else {
      ShowFrame(s16(u16(o.nX - m.nX - o.nXoff)), s16(u16(o.nY - m.nY - o.nYoff)), o.pType, o.pAnim,
                o.nFrame, o.nReflect);
    }
  }
}

// The parade from first drawn to last: xx6 with Frame1 to xx1 with Frame6, at y -26.
void paint_scorpions() {
  const PlayData& p = ds().world.play;
  const i16 x[] = {p.xx6, p.xx5, p.xx4, p.xx3, p.xx2, p.xx1};
  const u16 frame[] = {p.Frame1, p.Frame2, p.Frame3, p.Frame4, p.Frame5, p.Frame6};
  for (int i = 0; i < 6; ++i) {
    ShowFrame(x[i], -26, near_of(&ds().assets.Scorpion), near_of(&ds().assets.ScoWalkLeft),
              frame[i], 0);
  }
}

void place(MAP& m, u16 x, u16 y) {
  m.nX = x;
  m.nY = y;
}

void draw_outline(const RECT& r, const MAP& m, u16 colour) {
  Rectangle(s16(u16(r.nLeft - m.nX)), s16(u16(r.nTop - m.nY)), s16(u16(r.nRight - m.nX)),
            s16(u16(r.nBottom - m.nY)), colour);
}

// Boxes in colour 9; the selected object's rLimit (10) before its box and its rInit (140) after.
void paint_outlines(const MAP& m) {
  const EditorData& e = ds().editor;
  for (Far<OBJECT> node = follow(m.obFirst.lpNext); !node.null(); node = follow(node->lpNext)) {
    const OBJECT& o = *node;
    if (o.bOk == 0) continue;
    bool selected = e.bObjSel != 0 && e.lpSelObj.off == node.off;
    if (selected) draw_outline(o.rLimit, m, 10);
    draw_outline(object_box(o), m, 9);
    if (selected) draw_outline(o.rInit, m, 140);
  }
}

void paint_cursor() {
  const EditorData& e = ds().editor;
  if (e.nEditMode == 1 || e.nEditMode == 2)
    Sprite(e.nEditX, e.nEditY, SpriteRef::of(sprite::CUR1_0x0));
  if (e.nEditMode == 3 || e.nEditMode == 4)
    Sprite(e.nEditX, e.nEditY, SpriteRef::of(sprite::CUR2_0x0));
}

// Far background, middle distance, the main layer and its objects, then in play the parade,
// and the foreground last; in edit mode with objects editable the outlines and the cursor.
void paint_frame() {
  const WorldData& w = ds().world;
  paint_tiles(w.map4);
  paint_tiles(w.map2);
  paint_tiles(w.map3);
  paint_objects(w.map3);
  bool edit = w.play.bEdit != 0;
  if (!edit) paint_scorpions();
  paint_tiles(w.map1);
  if (edit && ds().editor.bObjMove != 0) {
    paint_outlines(w.map3);
    paint_cursor();
  }
}

class ComposedFrame : public ::testing::Test {
 protected:
  // Runs the script on a fresh program to the last wanted frame, recording those frames.
  void run(const std::string& script, std::set<int> wanted) {
    std::istringstream in(script);
    host::HeadlessHost headless({.script = host::parse_script(in, "script")});
    headless.attach(memory);
    recorder = std::make_unique<FrameRecorder>(headless, memory, std::move(wanted));
    pc::Pc pc;
    pc.dos.set_directory(ZORBAN_DATA_DIR);
    try {
      host::run_program(pc, recorder.get(), memory);
    } catch (const host::StepsReached&) {
    }
  }

  // The frame's back buffer as painted by the rules over the frame before it. The layers stand
  // where the main loop puts them from mapx and mapy as the frame began: no mouse event may
  // come in the frame's pass.
  BackBuffer painted(int frame) {
    ProgramInstance instance;
    ProgramMemory& copy = *instance.memory;
    copy = recorder->after(frame);
    copy.back_buffer = recorder->after(frame - 1).back_buffer;
    const FrameData& start = recorder->after(frame - 1).ds.frame;
    u16 mapx = start.mapx, mapy = start.mapy;
    WorldData& w = copy.ds.world;
    place(w.map4, 0, 0);
    place(w.map2, u16(mapx >> 1), u16(((mapy + 32) & 0xFFFF) / 2 + 8));
    place(w.map3, mapx, u16(mapy + 32));
    place(w.map1, u16(mapx << 1), u16((mapy << 1) + 64));
    paint_frame();
    return copy.back_buffer;
  }

  void expect_as_painted(int frame) {
    SCOPED_TRACE("frame " + std::to_string(frame));
    const BackBuffer& drawn = recorder->after(frame).back_buffer;
    BackBuffer expected = painted(frame);
    int differ = 0, first = -1;
    for (std::size_t i = 0; i < drawn.size(); ++i) {
      if (drawn[i] == expected[i]) continue;
      if (first < 0) first = int(i);
      ++differ;
    }
    EXPECT_EQ(differ, 0) << "first at x " << first % kRowBytes << ", y " << first / kRowBytes;
  }

  const ProgramMemory& after(int frame) const { return recorder->after(frame); }
  // The first object of map3's list of the class, as the frame left it.
  OBJECT object(int frame, const std::string& class_name) {
    ProgramInstance instance;
    *instance.memory = after(frame);
    const WorldData& w = ds().world;
    Near<Table_OBJECT> table =
        near_of(class_name == "PLAYER" ? &w.TableAddr_PLAYER : &w.TableAddr_LEAFPLAT);
    for (Far<OBJECT> o = follow(w.map3.obFirst.lpNext); !o.null(); o = follow(o->lpNext)) {
      if (o->Mptr_OBJECT == table) return *o;
    }
    ADD_FAILURE() << "no " << class_name;
    return {};
  }

  ProgramMemory memory;
  std::unique_ptr<FrameRecorder> recorder;
};

TEST_F(ComposedFrame, PlayFramesAreTheLayersObjectsAndParadeInOrder) {
  // The hero stands mirrored, walks left with O, then a right drag scrolls the map down until
  // the leaf stands partly above the top of the picture.
  run("10 press O\n"
      "20 release O\n"
      "30 mouse 100 20 right\n"
      "31 mouse 100 145 right\n"
      "32 mouse 100 145 none\n",
      {3, 15, 35});
  ASSERT_EQ(object(3, "PLAYER").nReflect, 1);
  expect_as_painted(3);
  ASSERT_EQ(object(15, "PLAYER").nReflect, 0);
  expect_as_painted(15);
  const ProgramMemory& scrolled = after(35);
  const OBJECT leaf = object(35, "LEAFPLAT");
  i16 leaf_y = s16(u16(leaf.nY - scrolled.ds.world.map3.nY));
  ASSERT_GT(u16{scrolled.ds.frame.mapy}, 0);
  ASSERT_LT(leaf_y, 0) << u16{scrolled.ds.frame.mapy} << " " << u16{leaf.nY};
  ASSERT_GT(leaf_y, -20) << "the leaf stands partly in the picture";
  expect_as_painted(35);
}

TEST_F(ComposedFrame, EditFramesDrawTheOutlinesOverTheLayersAndTheCursorLast) {
  // The menu, then "Move the objects", a click on the leaf, which selects it, and the cursor
  // moved onto the top-left corner of the leaf's box.
  run("2 press F12\n"
      "4 release F12\n"
      "10 press Down\n"
      "11 release Down\n"
      "20 press Down\n"
      "21 release Down\n"
      "30 press Enter\n"
      "31 release Enter\n"
      "40 mouse 212 100 none\n"
      "41 mouse 212 100 left\n"
      "42 mouse 212 100 none\n"
      "45 mouse 198 90 none\n",
      {20, 60});
  ASSERT_EQ(after(20).ds.world.play.bEdit, 1);
  ASSERT_EQ(u16{after(20).ds.editor.bObjMove}, 0);
  expect_as_painted(20);
  const EditorData& e = after(60).ds.editor;
  ASSERT_EQ(u16{e.bObjMove}, 1);
  ASSERT_EQ(e.bObjSel, 1);
  ASSERT_EQ(u16{e.nEditMode}, 1);
  // The cursor's picture lies over the corner of the leaf's box, so the order shows.
  const OBJECT leaf = object(60, "LEAFPLAT");
  const i16 box_left = s16(u16(leaf.nX - after(60).ds.world.map3.nX));
  const i16 box_top = s16(u16(leaf.nY - after(60).ds.world.map3.nY));
  ASSERT_EQ(box_left - e.nEditX, 2);
  ASSERT_EQ(box_top - e.nEditY, 2);
  expect_as_painted(60);
}

}  // namespace
}  // namespace zorban
