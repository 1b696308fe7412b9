#pragma once
// A clip's frame: the screens laid out as the window lays them out, each scaled into its pane
// as the window scales it (whole multiples, then a linear step), at the clip's size. Pixels
// are 32-bit words in kArgb8888, which FFmpeg calls BGRA on a little-endian machine.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "host/common/screens/layout.h"
#include "host/common/screens/smooth_picture.h"
#include "host/common/screens/text_screen.h"
#include "pc/pc.h"

namespace host {

enum class ClipScreens { game, text, both };

// The group at two and a half times its unit size: a pane of 1600 x 1200, in which the game
// screen is each pixel enlarged 5 x 6.
Size default_clip_size(ClipScreens screens);

// The screens as they stand at a poll point, copied so that they can be painted later, on
// another thread.
struct ScreenCopy {
  std::array<std::uint8_t, 64000> page{};
  std::array<pc::Dac::Entry, 256> dac{};
  pc::TextMemory text;
};
void copy_screens(const pc::Pc& pc, ScreenCopy& copy);

// A picture for the encoder: the clip's size or a whole fraction of it (clip_encoder.h).
struct ClipFrame {
  std::span<const std::uint32_t> pixels;
  Size size;
};

class ClipPicture {
 public:
  ClipPicture(ClipScreens screens, Size size, Phosphor phosphor);

  Size size() const { return size_; }
  // Paints the screens; false when they are as at the last paint, so the picture is the same.
  bool paint(const ScreenCopy& screens);
  // The picture: where the game screen alone fills it, each pixel enlarged by whole multiples,
  // the game screen's own pixels, which the encoder enlarges; otherwise the whole picture.
  ClipFrame frame() const;

 private:
  struct Pane {
    Rect rect;
    SmoothPicture scaled;
    std::vector<std::uint32_t> source;
  };
  void draw(Pane& pane);

  Size size_;
  Phosphor phosphor_;
  std::optional<Pane> game_;
  std::optional<Pane> text_;
  std::optional<ScreenCopy> painted_;
  bool enlarged_by_encoder_ = false;
  std::vector<std::uint32_t> pixels_;
};

}  // namespace host
