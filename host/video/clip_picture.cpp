/*
 * Keeps a clip's frame and repaints only the screens that changed. The constructor fixes each
 * pane's place; paint compares each screen with the copy kept from the last paint, draws the
 * changed ones at their own size into the pane's source, and scales that into the shared frame. An
 * unchanged pane keeps its earlier pixels there.
 */
#include "host/video/clip_picture.h"

#include <algorithm>

#include "host/common/screens/console_font.h"
#include "host/common/screens/text_screen.h"

namespace host {

namespace {

constexpr std::uint32_t kBlack = 0xFF000000;

PaneGroup group_of(ClipScreens screens) {
  return {.panes = screens == ClipScreens::both ? 2 : 1};
}

}  // namespace

Size default_clip_size(ClipScreens screens) {
  // Multiplying before dividing keeps the half: 5 / 2 alone would be 2.
  Size unit = group_unit_size(group_of(screens));
  return {unit.w * 5 / 2, unit.h * 5 / 2};
}

ClipPicture::ClipPicture(ClipScreens screens, Size size)
    : size_(size), pixels_(std::size_t(size.w) * size.h, kBlack) {
  PaneGroup group = group_of(screens);
  auto pane = [&](int index, Size source) {
    Rect rect = pane_rect(index, group, size);
    return Pane{rect, SmoothPicture(source, {rect.w, rect.h}),
                std::vector<std::uint32_t>(std::size_t(source.w) * source.h)};
  };
  if (screens != ClipScreens::text) game_.emplace(pane(0, kGameScreen));
  if (screens != ClipScreens::game) {
    // The text screen is the second pane only beside the game; alone it is pane 0.
    text_.emplace(
        pane(screens == ClipScreens::both ? 1 : 0, text_screen_size(builtin_console_font())));
  }
}

bool ClipPicture::game_changed(const pc::Pc& pc) {
  std::span<const std::uint8_t, 64000> screen = pc.vga.shown_screen();
  const std::array<std::uint32_t, 256>& colours = colour_table_.colours(pc.dac);
  // Until the first paint the kept copies are only zeros, and a blank screen could equal them, so
  // painted_ forces the first drawing. A change of palette alone counts as a change.
  if (painted_ && std::ranges::equal(screen, shown_screen_) && colours == colours_) return false;
  std::ranges::copy(screen, shown_screen_.begin());
  colours_ = colours;
  return true;
}

bool ClipPicture::text_changed(const pc::Pc& pc) {
  std::span<const std::uint8_t> bytes = pc.text.bytes();
  if (painted_ && std::ranges::equal(bytes, text_bytes_)) return false;
  text_bytes_.assign(bytes.begin(), bytes.end());
  return true;
}

bool ClipPicture::paint(const pc::Pc& pc) {
  bool game = game_ && game_changed(pc);
  // Asked in a statement of its own: inside `game || text` it would be skipped whenever the game
  // changed. painted_ is set after both, as both read it.
  bool text = text_ && text_changed(pc);
  painted_ = true;
  if (game) {
    paint_game_screen(shown_screen_, colours_,
                      std::span<std::uint32_t, 64000>(game_->source.data(), 64000));
    draw(*game_);
  }
  if (text) {
    paint_text_screen(pc.text, builtin_console_font(), kDefaultPhosphor, kArgb8888, text_->source);
    draw(*text_);
  }
  return game || text;
}

void ClipPicture::draw(Pane& pane) {
  // The frame's width is the row step, not the pane's: in a frame 3200 wide, a pane at x 1600, y
  // 10 starts at word 33600.
  std::uint32_t* corner = pixels_.data() + std::size_t(pane.rect.y) * size_.w + pane.rect.x;
  pane.scaled.scale(pane.source, corner, size_.w);
}

}  // namespace host
