/*
 * Paints the game and text screens into the page's panes, and both again as pictures to download.
 * present hands over the game screen at each call, but the text screen only when its bytes, the
 * phosphor or the pane's size differ from the copies kept at the last painting.
 */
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
  // A setting outside the table falls back to green: 2 gives white, 3 gives green.
  return setting >= 0 && setting < int(std::size(kPhosphors)) ? kPhosphors[setting]
                                                              : Phosphor::green;
}

void show(PageScreen screen, const IndexedPicture& picture, PaneSize pane) {
  if (pane.w == 0 || pane.h == 0) return;
  Size step = covering_step_size({picture.w, picture.h}, {pane.w, pane.h});
  present(screen, picture, step.w, step.h);
}

}  // namespace

PageScreens::PageScreens()
    : colours_(kRgbaBytes), text_tones_([] {
        // One tone for each pixel, sized once by the built-in font; present_text must paint with
        // that same font.
        Size text = text_screen_size(builtin_console_font());
        return std::size_t(text.w) * text.h;
      }()) {}

void PageScreens::present(const pc::Pc& pc) {
  show(PageScreen::game,
       {pc.vga.shown_screen(), kGameScreen.w, kGameScreen.h, colours_.colours(pc.dac)},
       pane_size(PageScreen::game));
  present_text(pc);
}

void PageScreens::download_screenshots(const pc::Pc& pc, const std::string& stem) {
  std::vector<std::uint32_t> game(std::size_t(kGameScreen.w) * kGameScreen.h);
  // The span's fixed extent needs kGameScreen to hold exactly 64000 pixels.
  paint_game_screen(pc.vga.shown_screen(), colours_.colours(pc.dac),
                    std::span<std::uint32_t, 64000>(game.data(), 64000));
  download_picture(game.data(), kGameScreen.w, kGameScreen.h, stem + "-game.png");
  const ConsoleFont& font = builtin_console_font();
  Size text = text_screen_size(font);
  std::vector<std::uint32_t> pixels(std::size_t(text.w) * text.h);
  // Painted afresh from the machine, so the picture does not depend on the text pane being shown.
  paint_text_screen(pc.text, font, page_phosphor(), kRgbaBytes, pixels);
  download_picture(pixels.data(), text.w, text.h, stem + "-text.png");
}

void PageScreens::present_text(const pc::Pc& pc) {
  auto text = pc.text.bytes();
  Phosphor phosphor = page_phosphor();
  PaneSize pane = pane_size(PageScreen::text);
  if (phosphor_shown_ == phosphor && pane == text_pane_shown_ &&
      std::equal(text.begin(), text.end(), text_shown_.begin())) {
    return;
  }
  // These are noted even for an empty pane, where show paints nothing; the pane's later size then
  // differs and brings the repaint.
  std::copy(text.begin(), text.end(), text_shown_.begin());
  phosphor_shown_ = phosphor;
  text_pane_shown_ = pane;
  const ConsoleFont& font = builtin_console_font();
  paint_text_tones(pc.text, font, text_tones_);
  std::array<std::uint32_t, kTones> tones;
  std::array<Rgb, kTones> tube = phosphor_tones(phosphor);
  std::transform(tube.begin(), tube.end(), tones.begin(),
                 [](Rgb tone) { return pixel_of(tone, kRgbaBytes); });
  Size size = text_screen_size(font);
  show(PageScreen::text, {text_tones_, size.w, size.h, tones}, pane);
}

}  // namespace host::web
