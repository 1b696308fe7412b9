/*
 * Draws the same list of sprite placements by several methods, so that their costs can be
 * compared, and counts the bytes and stores such a list involves. Each form does its preparation
 * in its constructor, where it copies the placements, and its draw then replays them in order, so
 * later sprites land on earlier ones. The forms that walk rows here, and both counters, work out a
 * row's start in 16 bits and skip the row when that start is at or past the picture's end.
 */
#include "bench/draw_forms.h"

#include <algorithm>
#include <cstring>
#include <utility>

namespace bench {

namespace {

class CompiledForm : public DrawForm {
 public:
  CompiledForm(const CapturedFrame& frame,
               const std::array<zorban::CompiledSprite, zorban::sprite::kCount>& sprites,
               std::string name)
      : placements_(frame.placements), sprites_(sprites), name_(std::move(name)) {}
  std::string name() const override { return name_; }
  void draw(u8* back) override {
    for (const Placement& p : placements_) sprites_[p.sprite](back, p.offset);
  }

 private:
  std::vector<Placement> placements_;
  // Held by reference, so the table must outlive the form.
  const std::array<zorban::CompiledSprite, zorban::sprite::kCount>& sprites_;
  std::string name_;
};

// Each sprite is a row count and, per row, the byte count of its runs and the runs; a run is
// its column, its size (1, 2, 4, 8 or 16 values: the compiled code's stores) and its values.
class RowAndRunForm : public DrawForm {
 public:
  RowAndRunForm(const CapturedFrame& frame, const SpriteSheets& sheets)
      : placements_(frame.placements) {
    for (const SheetSprite& s : sheets.sprites) {
      // Filled in sheet order, so a sprite's number indexes its start directly.
      starts_.push_back(std::uint32_t(data_.size()));
      data_.push_back(u8(s.rows));
      for (const auto& row : s.runs) append_row(spritec::store_runs(row, spritec::kNarrowStore));
    }
  }
  std::string name() const override { return "row_and_run"; }
  void draw(u8* back) override {
    const u8* data = data_.data();
    for (const Placement& p : placements_) draw_sprite(data + starts_[p.sprite], back, p.offset);
  }

 private:
  void append_row(const std::vector<spritec::Run>& runs) {
    // The length is known only once the runs are in, so a zero holds its place and is patched
    // below. One run of 4 values at column 3 appends 3, 4 and the values, which makes the length
    // 6. A row's runs, at two bytes each plus their values, must fit in 255 bytes for the length
    // to hold.
    std::size_t length_at = data_.size();
    data_.push_back(0);
    for (const spritec::Run& run : runs) {
      data_.push_back(u8(run.column));
      data_.push_back(u8(run.values.size()));
      data_.insert(data_.end(), run.values.begin(), run.values.end());
    }
    data_[length_at] = u8(data_.size() - length_at - 1);
  }

  // Fixed sizes, so that each copy is inline moves rather than a call.
  static void draw_sprite(const u8* p, u8* back, u16 offset) {
    int rows = *p++;
    for (int k = 0; k < rows; ++k) {
      // The cast wraps at 65536, which lets a sprite start above the picture: at offset 65216 row
      // 0 fails the test below, and row 1 comes to 65536, wraps to 0 and is drawn on the top line.
      u16 s = u16(offset + k * kRowBytes);
      // Taken before p moves past the length byte, so it points just after the row's last run. An
      // empty row has length 0 and the loop does not run.
      const u8* end = p + 1 + *p;
      ++p;
      if (s < kPictureEnd) {
        u8* row = back + s;
        while (p < end) {
          u8* to = row + p[0];
          u8 size = p[1];
          p += 2;
          switch (size) {
            case 16:
              std::memcpy(to, p, 16);
              break;
            case 8:
              std::memcpy(to, p, 8);
              break;
            case 4:
              std::memcpy(to, p, 4);
              break;
            case 2:
              std::memcpy(to, p, 2);
              break;
            default:
              *to = *p;
              break;
          }
          p += size;
        }
      }
      // A skipped row has not moved p, so this is what brings the next row's length byte into
      // place.
      p = end;
    }
  }

  std::vector<Placement> placements_;
  std::vector<std::uint32_t> starts_;
  std::vector<u8> data_;
};

class PerPixelForm : public DrawForm {
 public:
  PerPixelForm(const CapturedFrame& frame, const SpriteSheets& sheets)
      : placements_(frame.placements), sprites_(sheets.sprites) {}
  std::string name() const override { return "per_pixel"; }
  void draw(u8* back) override {
    for (const Placement& p : placements_) {
      const SheetSprite& s = sprites_[p.sprite];
      for (int k = 0; k < s.height; ++k) {
        u16 start = u16(p.offset + k * kRowBytes);
        if (start >= kPictureEnd) continue;
        const u8* from = s.pixels + k * s.stride;
        u8* to = back + start;
        for (int x = 0; x < s.width; ++x)
          if (from[x] != 0) to[x] = from[x];
      }
    }
  }

 private:
  std::vector<Placement> placements_;
  // Refers to the caller's sheets, which must outlive the form.
  const std::vector<SheetSprite>& sprites_;
};

constexpr int kChunk = 16;

// The widest row of the sprite, from column 0, in whole 16-byte chunks.
u8 chunks_of(const SheetSprite& s) {
  // Only each row's last run is looked at, which relies on the runs being in column order. A last
  // run of 8 values at column 13 ends at 21, which rounds up to 2 chunks.
  int end = 0;
  for (const auto& runs : s.runs)
    if (!runs.empty()) end = std::max(end, runs.back().column + int(runs.back().values.size()));
  return u8((end + kChunk - 1) / kChunk);
}

// The chunk count is a template argument so that memcpy gets a constant size and can become a few
// inline moves. Only the row's start is tested: a 64-byte copy from the last start allowed, 51199,
// runs past the picture but stays within the 64 KB buffer.
template <int Chunks>
void copy_rows(u8* back, const u8* source, u16 offset, int rows) {
  for (int k = 0; k < rows; ++k) {
    u16 start = u16(offset + k * kRowBytes);
    if (start >= kPictureEnd) continue;
    std::memcpy(back + start, source + start, Chunks * kChunk);
  }
}

// Each sprite's rows copied whole as a rectangle of 16-byte chunks, without any transparency.
// Copying out of the finished frame makes the result exact whatever the copies cover.
class FloorForm : public DrawForm {
 public:
  FloorForm(const CapturedFrame& frame, const SpriteSheets& sheets)
      : placements_(frame.placements), source_(frame.after) {
    for (const SheetSprite& s : sheets.sprites) shapes_.push_back({u8(s.height), chunks_of(s)});
  }
  std::string name() const override { return "floor"; }
  void draw(u8* back) override {
    const u8* source = source_.data();
    for (const Placement& p : placements_) {
      Shape shape = shapes_[p.sprite];
      switch (shape.chunks) {
        case 1:
          copy_rows<1>(back, source, p.offset, shape.rows);
          break;
        case 2:
          copy_rows<2>(back, source, p.offset, shape.rows);
          break;
        case 3:
          copy_rows<3>(back, source, p.offset, shape.rows);
          break;
        // A sprite with no opaque pixels has 0 chunks and lands here too; the result stays right,
        // since the bytes copied are the finished frame's.
        default:
          copy_rows<4>(back, source, p.offset, shape.rows);
          break;
      }
    }
  }

 private:
  struct Shape {
    u8 rows;
    u8 chunks;
  };
  std::vector<Placement> placements_;
  // A copy of the finished buffer, so the form does not depend on the captured frame after
  // construction.
  zorban::BackBuffer source_;
  std::vector<Shape> shapes_;
};

}  // namespace

std::unique_ptr<DrawForm> compiled_form(
    const CapturedFrame& frame,
    const std::array<zorban::CompiledSprite, zorban::sprite::kCount>& sprites, std::string name) {
  return std::make_unique<CompiledForm>(frame, sprites, std::move(name));
}

std::unique_ptr<DrawForm> row_and_run_form(const CapturedFrame& frame, const SpriteSheets& sheets) {
  return std::make_unique<RowAndRunForm>(frame, sheets);
}

std::unique_ptr<DrawForm> per_pixel_form(const CapturedFrame& frame, const SpriteSheets& sheets) {
  return std::make_unique<PerPixelForm>(frame, sheets);
}

std::unique_ptr<DrawForm> floor_form(const CapturedFrame& frame, const SpriteSheets& sheets) {
  return std::make_unique<FloorForm>(frame, sheets);
}

std::size_t opaque_bytes(const std::vector<Placement>& placements, const SpriteSheets& sheets) {
  std::size_t bytes = 0;
  for (const Placement& p : placements) {
    const SheetSprite& s = sheets.sprites[p.sprite];
    for (std::size_t k = 0; k < s.runs.size(); ++k) {
      if (u16(p.offset + k * kRowBytes) >= kPictureEnd) continue;
      // Pixels that a later sprite covers are counted again, so the total can exceed the picture's
      // size.
      for (const spritec::Run& run : s.runs[k]) bytes += run.values.size();
    }
  }
  return bytes;
}

// Splits the runs as RowAndRunForm does, so one run can count as several stores.
std::size_t compiled_stores(const std::vector<Placement>& placements, const SpriteSheets& sheets) {
  std::size_t stores = 0;
  for (const Placement& p : placements) {
    const SheetSprite& s = sheets.sprites[p.sprite];
    for (std::size_t k = 0; k < s.runs.size(); ++k)
      if (u16(p.offset + k * kRowBytes) < kPictureEnd)
        stores += spritec::store_runs(s.runs[k], spritec::kNarrowStore).size();
  }
  return stores;
}

}  // namespace bench
