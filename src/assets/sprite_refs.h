#pragma once
// Tables of sprite references written as sprite numbers.

#include <array>
#include <cstddef>

#include "sprites/sprite_numbers.h"
#include "src/base/refs.h"

namespace zorban {

// Stands for a null reference in a table of sprite numbers.
inline constexpr u16 kNoSprite = 0xFFFF;

// A table of sprite references that packs into the data segment's records.
template <std::size_t N>
struct [[gnu::packed]] SpriteTable {
  SpriteRef refs[N];

  constexpr SpriteRef& operator[](std::size_t i) { return refs[i]; }
  constexpr const SpriteRef& operator[](std::size_t i) const { return refs[i]; }
  static constexpr std::size_t size() { return N; }
  SpriteRef* data() { return refs; }
};

template <std::size_t N>
constexpr SpriteTable<N> sprite_refs(const std::array<u16, N>& numbers) {
  SpriteTable<N> table{};
  for (std::size_t i = 0; i < N; ++i)
    if (numbers[i] != kNoSprite) table[i] = SpriteRef::of(numbers[i]);
  return table;
}

}  // namespace zorban
