/*
 * Stores a machine image as blocks held by shared pointers, reusing the previous image's block
 * wherever the bytes at that place are unchanged. Unpacking joins the blocks again and needs no
 * other image. Because sharing means pointing to the same block, the memory an image holds apart
 * from its neighbours is found by comparing pointers.
 */
#include "host/common/snapshots/packed_image.h"

#include <algorithm>

namespace host {

PackedImage::PackedImage(const MachineImage& image, const PackedImage* previous) {
  sections_.reserve(image.size());
  for (std::size_t i = 0; i < image.size(); ++i) {
    const pc::StateSection& section = image[i];
    const Section* before = nullptr;
    // Equal sizes mean equal block counts and lengths, so the lookup by block number below stays
    // in range and std::equal cannot run past the old block.
    if (previous && i < previous->sections_.size() && previous->sections_[i].tag == section.tag &&
        previous->sections_[i].size == section.bytes.size()) {
      before = &previous->sections_[i];
    }
    Section packed{section.tag, section.bytes.size(), {}};
    for (std::size_t at = 0; at < section.bytes.size(); at += kBlockBytes) {
      // The last block may be short: a section of 10000 bytes gives blocks of 4096, 4096 and 1808.
      std::size_t n = std::min(kBlockBytes, section.bytes.size() - at);
      auto first = section.bytes.begin() + std::ptrdiff_t(at);
      const Block* old = before ? before->blocks[at / kBlockBytes].get() : nullptr;
      if (old && std::equal(first, first + std::ptrdiff_t(n), old->begin())) {
        // Copying the pointer makes this image an owner too, so the block survives when the
        // previous image is destroyed. Blocks are const, so no holder can change another's bytes.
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

std::size_t PackedImage::bytes_apart_from(const PackedImage* before,
                                          const PackedImage* after) const {
  // Compares addresses, not contents: equal bytes in two separate blocks count as apart. A null
  // neighbour or a place beyond its blocks holds nothing.
  auto holds = [](const PackedImage* image, std::size_t section, std::size_t index,
                  const Block* block) {
    return image && section < image->sections_.size() &&
           index < image->sections_[section].blocks.size() &&
           image->sections_[section].blocks[index].get() == block;
  };
  std::size_t bytes = 0;
  for (std::size_t s = 0; s < sections_.size(); ++s) {
    for (std::size_t i = 0; i < sections_[s].blocks.size(); ++i) {
      const Block* block = sections_[s].blocks[i].get();
      if (!holds(before, s, i, block) && !holds(after, s, i, block)) bytes += block->size();
    }
  }
  return bytes;
}

}  // namespace host
