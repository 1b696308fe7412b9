#pragma once
// The PC's two displays handed to the page's canvases as palette indices with their palette,
// which the page colours and enlarges: the page on view with the colour table, and the text
// screen in the console font's glyphs with the phosphor's tones, painted again only when its
// memory, the phosphor or its pane changed. Each picture is enlarged by the whole multiple
// that covers its pane in device pixels, so the browser only ever shrinks it into the pane and
// never blurs it by enlarging.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/common/screens/colour_table.h"
#include "host/common/screens/text_screen.h"
#include "host/web/page.h"
#include "pc/pc.h"

namespace host::web {

class PageScreens {
 public:
  PageScreens();
  void present(const pc::Pc& pc);
  // Offers both screens as PNG files, STEM-game.png at 320 x 200 and STEM-text.png as painted
  // in the page's phosphor.
  void download_screenshots(const pc::Pc& pc, const std::string& stem);

 private:
  void present_text(const pc::Pc& pc);

  ColourTable colours_;
  std::vector<std::uint8_t> text_tones_;
  std::array<std::uint8_t, pc::TextMemory::kBytes> text_shown_{};
  std::optional<Phosphor> phosphor_shown_;
  PaneSize text_pane_shown_;
};

}  // namespace host::web
