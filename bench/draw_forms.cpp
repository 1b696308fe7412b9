#include "bench/draw_forms.h"

#include <cstring>

namespace bench {

namespace {

constexpr u16 kRowBytes = 320;
constexpr u16 kPictureEnd = 51200;

class CompiledForm : public DrawForm {
 public:
  CompiledForm(const CapturedFrame& frame,
               const std::array<zorban::CompiledSprite, zorban::sprite::kCount>& sprites)
      : placements_(frame.placements), sprites_(sprites) {}
  std::string name() const override { return "compiled"; }
  void draw(u8* back) override {
    for (const Placement& p : placements_) sprites_[p.sprite](back, p.offset);
  }

 private:
  std::vector<Placement> placements_;
  const std::array<zorban::CompiledSprite, zorban::sprite::kCount>& sprites_;
};

// Each sprite is a row count and, per row, the byte count of its runs and the runs; a run is
// one byte of column (low 6 bits) and size code (top 2 bits: 1, 2 or 4 values), then the values.
class RowAndRunForm : public DrawForm {
 public:
  RowAndRunForm(const CapturedFrame& frame, const SpriteSheets& sheets)
      : placements_(frame.placements) {
    for (const SheetSprite& s : sheets.sprites) {
      starts_.push_back(std::uint32_t(data_.size()));
      data_.push_back(u8(s.rows));
      for (const auto& row : s.runs) append_row(row);
    }
  }
  std::string name() const override { return "row_and_run"; }
  void draw(u8* back) override {
    const u8* data = data_.data();
    for (const Placement& p : placements_) draw_sprite(data + starts_[p.sprite], back, p.offset);
  }

 private:
  void append_row(const std::vector<spritec::Run>& runs) {
    std::size_t length_at = data_.size();
    data_.push_back(0);
    for (const spritec::Run& run : runs) {
      u8 code = run.values.size() == 4 ? 2 : run.values.size() == 2 ? 1 : 0;
      data_.push_back(u8(run.column | code << 6));
      data_.insert(data_.end(), run.values.begin(), run.values.end());
    }
    data_[length_at] = u8(data_.size() - length_at - 1);
  }

  static void draw_sprite(const u8* p, u8* back, u16 offset) {
    int rows = *p++;
    for (int k = 0; k < rows; ++k) {
      u16 s = u16(offset + k * kRowBytes);
      const u8* end = p + 1 + *p;
      ++p;
      if (s < kPictureEnd) {
        u8* row = back + s;
        while (p < end) {
          u8 head = *p++;
          u8* to = row + (head & 63);
          switch (head >> 6) {
            case 2:
              std::memcpy(to, p, 4);
              p += 4;
              break;
            case 1:
              std::memcpy(to, p, 2);
              p += 2;
              break;
            default:
              *to = *p++;
              break;
          }
        }
      }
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
  const std::vector<SheetSprite>& sprites_;
};

struct RowSpan {
  u8 first;
  u8 length;  // 0 for an empty row
};

// Copies length bytes (at most 64) with a few fixed-size, overlapping copies, all inline.
inline void copy_span(u8* to, const u8* from, unsigned length) {
  if (length >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + length - 16, from + length - 16, 16);
    if (length > 32) {
      std::memcpy(to + 16, from + 16, 16);
      std::memcpy(to + length - 32, from + length - 32, 16);
    }
  } else if (length >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + length - 4, from + length - 4, 4);
    if (length > 8) {
      std::memcpy(to + 4, from + 4, 4);
      std::memcpy(to + length - 8, from + length - 8, 4);
    }
  } else {
    for (unsigned i = 0; i < length; ++i) to[i] = from[i];
  }
}

// Copying out of the finished frame makes the result exact whatever the order of the copies.
class FloorForm : public DrawForm {
 public:
  FloorForm(const CapturedFrame& frame, const SpriteSheets& sheets)
      : placements_(frame.placements), source_(frame.after) {
    for (const SheetSprite& s : sheets.sprites) {
      starts_.push_back(std::uint32_t(spans_.size()));
      rows_.push_back(u8(s.runs.size()));
      for (const auto& runs : s.runs) {
        if (runs.empty()) {
          spans_.push_back({0, 0});
          continue;
        }
        int first = runs.front().column;
        int end = runs.back().column + int(runs.back().values.size());
        spans_.push_back({u8(first), u8(end - first)});
      }
    }
  }
  std::string name() const override { return "floor"; }
  void draw(u8* back) override {
    const u8* source = source_.data();
    for (const Placement& p : placements_) {
      const RowSpan* spans = spans_.data() + starts_[p.sprite];
      for (int k = 0, rows = rows_[p.sprite]; k < rows; ++k) {
        u16 start = u16(p.offset + k * kRowBytes);
        if (start >= kPictureEnd) continue;
        std::size_t at = start + spans[k].first;
        copy_span(back + at, source + at, spans[k].length);
      }
    }
  }

 private:
  std::vector<Placement> placements_;
  zorban::BackBuffer source_;
  std::vector<std::uint32_t> starts_;
  std::vector<u8> rows_;
  std::vector<RowSpan> spans_;
};

}  // namespace

std::unique_ptr<DrawForm> compiled_form(
    const CapturedFrame& frame,
    const std::array<zorban::CompiledSprite, zorban::sprite::kCount>& sprites) {
  return std::make_unique<CompiledForm>(frame, sprites);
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

std::size_t opaque_bytes(const CapturedFrame& frame, const SpriteSheets& sheets) {
  std::size_t bytes = 0;
  for (const Placement& p : frame.placements) {
    const SheetSprite& s = sheets.sprites[p.sprite];
    for (std::size_t k = 0; k < s.runs.size(); ++k) {
      if (u16(p.offset + k * kRowBytes) >= kPictureEnd) continue;
      for (const spritec::Run& run : s.runs[k]) bytes += run.values.size();
    }
  }
  return bytes;
}

}  // namespace bench
