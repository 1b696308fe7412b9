/*
 * Paints copied screens into a clip's frame. The constructor fixes each pane's place and scaler;
 * paint compares a ScreenCopy with the last one, repaints the panes that changed at their source
 * size and scales them into the shared picture; frame then hands out the result. When the game
 * screen alone fills the clip at whole multiples, scaling is skipped and the source pixels are the
 * frame.
 */
#include "host/common/screens/clip_picture.h"

#include <algorithm>

#include "host/common/screens/colour_table.h"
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
  Size unit = group_unit_size(group_of(screens));
  // One pane gives 1600 x 1200; two panes with their gap, 1296 units wide, give 3240 x 1200.
  return {unit.w * 5 / 2, unit.h * 5 / 2};
}

ClipPicture::ClipPicture(ClipScreens screens, Size size, Phosphor phosphor)
    : size_(size), phosphor_(phosphor), pixels_(std::size_t(size.w) * size.h, kBlack) {
  PaneGroup group = group_of(screens);
  auto pane = [&](int index, Size source) {
    Rect rect = pane_rect(index, group, size);
    return Pane{rect, SmoothPicture(source, {rect.w, rect.h}),
                std::vector<std::uint32_t>(std::size_t(source.w) * source.h)};
  };
  if (screens != ClipScreens::text) game_.emplace(pane(0, kGameScreen));
  if (screens != ClipScreens::game) {
    text_.emplace(
        pane(screens == ClipScreens::both ? 1 : 0, text_screen_size(builtin_console_font())));
  }
  // At 1600 x 1200 the pane fills the clip, and 1600 / 320 = 5 and 1200 / 200 = 6 leave no
  // remainder, so this holds and the full-size buffer can be dropped.
  enlarged_by_encoder_ = game_ && !text_ && game_->rect == Rect{0, 0, size.w, size.h} &&
                         size.w % kGameScreen.w == 0 && size.h % kGameScreen.h == 0;
  if (enlarged_by_encoder_) {
    pixels_.clear();
    pixels_.shrink_to_fit();
  }
}

ClipFrame ClipPicture::frame() const {
  // Either span views this object's own storage, so a later paint changes the pixels under it.
  if (enlarged_by_encoder_) return {game_->source, kGameScreen};
  return {pixels_, size_};
}

void copy_screens(const pc::Pc& pc, ScreenCopy& copy) {
  // Iterator forms: the page's standard library (emscripten's) has no ranges algorithms.
  auto page = pc.vga.shown_screen();
  std::copy(page.begin(), page.end(), copy.page.begin());
  copy.dac = pc.dac.entries();
  copy.text = pc.text;
}

bool ClipPicture::paint(const ScreenCopy& screens) {
  bool game =
      game_ && (!painted_ || screens.page != painted_->page || screens.dac != painted_->dac);
  bool text =
      text_ && (!painted_ || !std::equal(screens.text.bytes().begin(), screens.text.bytes().end(),
                                         painted_->text.bytes().begin()));
  // Stored only after both comparisons, which need the previous copy. On the first paint there is
  // none, so each pane that exists is painted.
  painted_ = screens;
  if (game) {
    std::array<std::uint32_t, 256> colours;
    for (int i = 0; i < 256; ++i) colours[i] = pixel_of(rgb_of(screens.dac[i]), kArgb8888);
    paint_game_screen(screens.page, colours,
                      std::span<std::uint32_t, 64000>(game_->source.data(), 64000));
    if (!enlarged_by_encoder_) draw(*game_);
  }
  if (text) {
    paint_text_screen(screens.text, builtin_console_font(), phosphor_, kArgb8888, text_->source);
    draw(*text_);
  }
  return game || text;
}

void ClipPicture::draw(Pane& pane) {
  // The stride is the whole picture's width, so the pane's rows land in its own columns and the
  // rest keeps its pixels.
  std::uint32_t* corner = pixels_.data() + std::size_t(pane.rect.y) * size_.w + pane.rect.x;
  pane.scaled.scale(pane.source, corner, size_.w);
}

}  // namespace host
