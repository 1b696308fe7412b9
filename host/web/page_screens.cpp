#include "host/web/page_screens.h"

#include <algorithm>
#include <span>

#include "host/common/screens/layout.h"
#include "host/web/page.h"

namespace host::web {

namespace {

constexpr Phosphor kPhosphors[] = {Phosphor::green, Phosphor::amber, Phosphor::white};

Phosphor page_phosphor() {
  int setting = phosphor_setting();
  return setting >= 0 && setting < int(std::size(kPhosphors)) ? kPhosphors[setting]
                                                              : Phosphor::green;
}

void show(PageScreen screen, const std::vector<std::uint32_t>& pixels, Size size, PaneSize pane) {
  if (pane.w == 0 || pane.h == 0) return;
  Size step = covering_step_size(size, {pane.w, pane.h});
  present(screen, pixels.data(), size.w, size.h, step.w, step.h);
}

}  // namespace

PageScreens::PageScreens()
    : colours_(kRgbaBytes),
      game_pixels_(std::size_t(kGameScreen.w) * kGameScreen.h),
      text_pixels_([] {
        Size text = text_screen_size(builtin_console_font());
        return std::size_t(text.w) * text.h;
      }()) {}

void PageScreens::paint_game(const pc::Pc& pc) {
  paint_game_screen(pc.vga.shown_screen(), colours_.colours(pc.dac),
                    std::span<std::uint32_t, 64000>(game_pixels_.data(), 64000));
}

void PageScreens::present(const pc::Pc& pc) {
  paint_game(pc);
  show(PageScreen::game, game_pixels_, kGameScreen, pane_size(PageScreen::game));
  present_text(pc);
}

void PageScreens::download_screenshots(const pc::Pc& pc, const std::string& stem) {
  paint_game(pc);
  download_picture(game_pixels_.data(), kGameScreen.w, kGameScreen.h, stem + "-game.png");
  const ConsoleFont& font = builtin_console_font();
  paint_text_screen(pc.text, font, page_phosphor(), kRgbaBytes, text_pixels_);
  Size text = text_screen_size(font);
  download_picture(text_pixels_.data(), text.w, text.h, stem + "-text.png");
}

void PageScreens::present_text(const pc::Pc& pc) {
  auto text = pc.text.bytes();
  Phosphor phosphor = page_phosphor();
  PaneSize pane = pane_size(PageScreen::text);
  if (phosphor_shown_ == phosphor && pane == text_pane_shown_ &&
      std::equal(text.begin(), text.end(), text_shown_.begin())) {
    return;
  }
  std::copy(text.begin(), text.end(), text_shown_.begin());
  phosphor_shown_ = phosphor;
  text_pane_shown_ = pane;
  const ConsoleFont& font = builtin_console_font();
  paint_text_screen(pc.text, font, phosphor, kRgbaBytes, text_pixels_);
  show(PageScreen::text, text_pixels_, text_screen_size(font), pane);
}

}  // namespace host::web
