#pragma once
// The snapshot picker (snapshot_picker.h) as a picture in the console font, for a front end
// that draws it as pixels over its screens: a line of the keys, then the rows shown, each the
// game screen's thumbnail beside the file's name, when it was saved, its step and mode, or
// that it is damaged and why. The chosen row stands out; a damaged one is drawn faint.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>

#include "host/common/interactive/snapshot_picker.h"
#include "host/common/screens/console_font.h"
#include "host/common/screens/layout.h"
#include "host/common/screens/pixel_format.h"

namespace host {

Size picker_picture_size(const ConsoleFont& font);

// `pixels` holds picker_picture_size(font), row by row, in `format` (the thumbnails' own).
void paint_picker(const SnapshotPicker& picker, const ConsoleFont& font, PixelFormat format,
                  std::span<std::uint32_t> pixels);

// The snapshot whose row holds the picture's pixel (x, y); none off the rows.
std::optional<std::size_t> picker_row_at(const SnapshotPicker& picker, const ConsoleFont& font,
                                         int x, int y);

}  // namespace host
