#pragma once
// A machine image kept in the session's history: each section cut into 4 KB blocks, and a
// block equal to the one at the same place of the image packed before shares its bytes, so
// the large parts that do not change between two images (display memory beyond the pages,
// the panel, most of the data segment) are held once.

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "host/common/snapshots/machine_image.h"

namespace host {

class PackedImage {
 public:
  static constexpr std::size_t kBlockBytes = 4096;
  using Block = std::vector<std::uint8_t>;

  // previous may be null: every block is then new.
  PackedImage(const MachineImage& image, const PackedImage* previous);

  MachineImage unpack() const;
  // The bytes of its blocks that neither neighbour (either may be null) holds at the same place.
  std::size_t bytes_apart_from(const PackedImage* before, const PackedImage* after) const;

 private:
  struct Section {
    std::string tag;
    std::size_t size = 0;
    std::vector<std::shared_ptr<const Block>> blocks;
  };

  std::vector<Section> sections_;
};

}  // namespace host
