#pragma once
// A clip's frame: the screens laid out as the window lays them out, each scaled into its pane
// as the window scales it (whole multiples, then a linear step), at the clip's size. Pixels
// are 32-bit words in kArgb8888, which FFmpeg calls BGRA on a little-endian machine.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/common/screens/colour_table.h"
#include "host/common/screens/layout.h"
#include "host/common/screens/smooth_picture.h"
#include "pc/pc.h"

namespace host {

enum class ClipScreens { game, text, both };

// The group at two and a half times its unit size: a pane of 1600 x 1200, in which the game
// screen is each pixel enlarged 5 x 6.
Size default_clip_size(ClipScreens screens);

class ClipPicture {
 public:
  ClipPicture(ClipScreens screens, Size size);

  Size size() const { return size_; }
  // Paints the screens as they stand; false when they are as at the last paint, so the
  // picture is the same.
  bool paint(const pc::Pc& pc);
  std::span<const std::uint32_t> pixels() const { return pixels_; }

 private:
  struct Pane {
    Rect rect;
    SmoothPicture scaled;
    std::vector<std::uint32_t> source;
  };
  bool game_changed(const pc::Pc& pc);
  bool text_changed(const pc::Pc& pc);
  void draw(Pane& pane);

  Size size_;
  ColourTable colour_table_{kArgb8888};
  std::optional<Pane> game_;
  std::optional<Pane> text_;
  std::array<std::uint8_t, 64000> shown_screen_{};
  std::array<std::uint32_t, 256> colours_{};
  std::vector<std::uint8_t> text_bytes_;
  bool painted_ = false;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace host
