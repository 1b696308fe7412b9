/*
 * Draws the snapshot picker into a 32-bit pixel buffer and finds which row a point falls on. A
 * heading line is followed by fixed-height rows, each with a thumbnail on the left and text beside
 * it. Painting and hit testing take their geometry from the same constants, rows_top and
 * picker_picture_size, so a layout change has to go through those to keep clicks on the rows
 * drawn. The caller provides a buffer of at least picker_picture_size pixels, stored row after row
 * without padding.
 */
#include "host/common/interactive/picker_picture.h"

#include <string>

#include "host/common/interactive/strip_picture.h"

namespace host {

namespace {

constexpr int kColumns = 80;
constexpr int kMargin = 8;
constexpr int kPad = 4;
constexpr int kTextX = kMargin + kThumbnail.w + 12;
// Whole glyphs that fit between kTextX and the right margin; the division drops a partial one.
constexpr int kTextColumns = (kColumns * kGlyphWidth - kTextX - kMargin) / kGlyphWidth;
constexpr int kRowHeight = kThumbnail.h + 2 * kPad;
constexpr Rgb kChosenPaper{0x30, 0x38, 0x60};
constexpr Rgb kFaintInk{0x78, 0x78, 0x78};
constexpr Rgb kDamagedPicture{0x40, 0x14, 0x14};
// Not judged yet, or a past session kept without a picture.
constexpr Rgb kNoPicture{0x30, 0x30, 0x30};
// These 77 characters just fit the 78 columns (kColumns - 2) that paint_picker allows; a longer
// text would be cut.
constexpr const char* kKeysLine =
    "Snapshots, then past sessions: Up and Down choose, Enter loads, Escape closes";

// The heading's height, padded above and below: a 16-pixel font puts the first row at y 24.
int rows_top(const ConsoleFont& font) {
  return font.height + 2 * kPad;
}

// Nothing is clipped to the picture, so callers must keep their rectangles and text inside it.
struct Canvas {
  std::span<std::uint32_t> pixels;
  int width;
  const ConsoleFont& font;

  void fill(int x, int y, int w, int h, std::uint32_t colour) {
    for (int row = y; row < y + h; ++row) {
      for (int column = x; column < x + w; ++column)
        pixels[std::size_t(row) * width + column] = colour;
    }
  }
  void text(int x, int y, const std::string& line, int columns, std::uint32_t ink,
            std::uint32_t paper) {
    for (int i = 0; i < columns && i < int(line.size()); ++i) {
      unsigned char c = line[i];
      // Bytes outside printable ASCII become '?', one each, so a two-byte UTF-8 letter shows as
      // two.
      paint_glyph(font, c >= 0x20 && c < 0x7F ? c : '?', ink, paper,
                  pixels.data() + std::size_t(y) * width + x + i * kGlyphWidth, width);
    }
  }
};

// The lines beside a snapshot's or a past session's thumbnail; a damaged or refused one's reason
// goes on over the lines left.
std::vector<std::string> row_lines(const SnapshotChoice& choice, int line_count) {
  std::vector<std::string> lines{choice.name, choice.saved};
  if (choice.verdict == SnapshotChoice::Verdict::unjudged) {
    lines.push_back("being checked");
    return lines;
  }
  if (choice.session() && choice.loadable()) {
    lines.push_back("ended: " + choice.ending);
    lines.push_back("resumes to step " + std::to_string(choice.step) + ", with its history");
    return lines;
  }
  if (choice.loadable()) {
    lines.push_back("step " + std::to_string(choice.step) + ", " +
                    (choice.edit_mode ? "edit" : "play") + " mode");
    if (choice.other_version) lines.push_back("made by another version");
    return lines;
  }
  lines.push_back(choice.session() ? "refused, cannot be resumed:" : "damaged, cannot be loaded:");
  // The reason is cut every kTextColumns bytes, not at words. With a line_count of 6, the name,
  // the saved line and the heading leave three lines for it.
  for (std::size_t at = 0; at < choice.damage.size() && int(lines.size()) < line_count;
       at += kTextColumns) {
    lines.push_back(choice.damage.substr(at, kTextColumns));
  }
  return lines;
}

}  // namespace

Size picker_picture_size(const ConsoleFont& font) {
  return {kColumns * kGlyphWidth, rows_top(font) + int(kPickerRows) * kRowHeight + kPad};
}

void paint_picker(const SnapshotPicker& picker, const ConsoleFont& font, PixelFormat format,
                  std::span<std::uint32_t> pixels) {
  Size size = picker_picture_size(font);
  Canvas canvas{pixels, size.w, font};
  const std::uint32_t paper = pixel_of(kStripPaper, format);
  const std::uint32_t ink = pixel_of(kStripInk, format);
  canvas.fill(0, 0, size.w, size.h, paper);
  canvas.text(kMargin, kPad, kKeysLine, kColumns - 2, ink, paper);
  const std::vector<SnapshotChoice>& choices = picker.choices();
  // Stops early when the list ends; the rows left over keep the plain paper filled in above.
  for (std::size_t r = 0; r < kPickerRows && picker.first_shown() + r < choices.size(); ++r) {
    std::size_t index = picker.first_shown() + r;
    const SnapshotChoice& choice = choices[index];
    int top = rows_top(font) + int(r) * kRowHeight;
    std::uint32_t row_paper = picker.chosen() == index ? pixel_of(kChosenPaper, format) : paper;
    std::uint32_t row_ink = choice.loadable() ? ink : pixel_of(kFaintInk, format);
    canvas.fill(0, top, size.w, kRowHeight, row_paper);
    // Only a thumbnail of exactly the full size is copied, since the loop reads that many pixels.
    // They are copied unconverted, so they must already be in `format`.
    if (choice.thumbnail.size() == std::size_t(kThumbnail.w) * kThumbnail.h) {
      for (int y = 0; y < kThumbnail.h; ++y) {
        std::copy_n(choice.thumbnail.begin() + std::ptrdiff_t(y) * kThumbnail.w, kThumbnail.w,
                    pixels.begin() + std::ptrdiff_t(top + kPad + y) * size.w + kMargin);
      }
    } else {
      canvas.fill(kMargin, top + kPad, kThumbnail.w, kThumbnail.h,
                  pixel_of(choice.verdict == SnapshotChoice::Verdict::damaged ? kDamagedPicture
                                                                              : kNoPicture,
                           format));
    }
    int line_count = kThumbnail.h / font.height;
    std::vector<std::string> lines = row_lines(choice, line_count);
    // row_lines limits only the damage text by line_count, so the bound here keeps the other lines
    // within the thumbnail's height when the font is tall.
    for (int i = 0; i < int(lines.size()) && i < line_count; ++i) {
      canvas.text(kTextX, top + kPad + i * font.height, lines[i], kTextColumns, row_ink, row_paper);
    }
  }
}

std::optional<std::size_t> picker_row_at(const SnapshotPicker& picker, const ConsoleFont& font,
                                         int x, int y) {
  Size size = picker_picture_size(font);
  int top = rows_top(font);
  // Points above the rows are refused before the division, which would round a small negative
  // offset to row 0. x counts across the whole width, thumbnail and margins included.
  if (x < 0 || x >= size.w || y < top) return std::nullopt;
  std::size_t index = picker.first_shown() + std::size_t((y - top) / kRowHeight);
  // The first test refuses the padding under the last row and anything lower, the second an empty
  // row past the end of the list.
  if (std::size_t((y - top) / kRowHeight) >= kPickerRows || index >= picker.choices().size()) {
    return std::nullopt;
  }
  return index;
}

}  // namespace host
