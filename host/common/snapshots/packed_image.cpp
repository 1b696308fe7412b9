/*
 * Cuts each section into blocks held by shared pointers, taking over a block of the previous image
 * where the contents match. A block is freed when the last image holding it goes, so images can be
 * dropped in any order. Unpacking joins the blocks back into whole sections.
 */
#include "host/common/snapshots/packed_image.h"

#include <algorithm>

namespace host {

PackedImage::PackedImage(const MachineImage& image, const PackedImage* previous) {
  sections_.reserve(image.size());
  for (std::size_t i = 0; i < image.size(); ++i) {
    const pc::StateSection& section = image[i];
    const Section* before = nullptr;
    // With tag and size equal, both sections have the same number of blocks and equally long last
    // ones, so the indexing and comparison below stay in range.
    if (previous && i < previous->sections_.size() && previous->sections_[i].tag == section.tag &&
        previous->sections_[i].size == section.bytes.size()) {
      before = &previous->sections_[i];
    }
    Section packed{section.tag, section.bytes.size(), {}};
    // A section of 10000 bytes becomes blocks of 4096, 4096 and 1808.
    for (std::size_t at = 0; at < section.bytes.size(); at += kBlockBytes) {
      std::size_t n = std::min(kBlockBytes, section.bytes.size() - at);
      auto first = section.bytes.begin() + std::ptrdiff_t(at);
      const Block* old = before ? before->blocks[at / kBlockBytes].get() : nullptr;
      if (old && std::equal(first, first + std::ptrdiff_t(n), old->begin())) {
        packed.blocks.push_back(before->blocks[at / kBlockBytes]);
      } else {
        packed.blocks.push_back(std::make_shared<const Block>(first, first + std::ptrdiff_t(n)));
      }
    }
    sections_.push_back(std::move(packed));
  }
}

MachineImage PackedImage::unpack() const {
  MachineImage image;
  image.reserve(sections_.size());
  for (const Section& section : sections_) {
    pc::StateSection out{section.tag, {}};
    out.bytes.reserve(section.size);
    for (const auto& block : section.blocks)
      out.bytes.insert(out.bytes.end(), block->begin(), block->end());
    image.push_back(std::move(out));
  }
  return image;
}

void PackedImage::add_blocks(std::vector<const Block*>& blocks) const {
  for (const Section& section : sections_) {
    // These pointers are borrowed: they last only while an image holds the block.
    for (const auto& block : section.blocks) blocks.push_back(block.get());
  }
}

}  // namespace host
