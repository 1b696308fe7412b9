#pragma once
// References as the 16-bit program holds them.
//   Near<T>     a 16-bit offset into the data segment; 0 is null.
//   Far<T>      offset word, then segment word; program records use the data segment's.
//   SpriteRef   offset 0 in the segment of one compiled sprite; 0:0 is no sprite.
// Dereferencing goes through the current instance's data segment or the emulated PC; a record
// past the segment's end, or a null reference followed, is a program fault.

#include "pc/fault.h"
#include "pc/regs.h"
#include "src/base/segments.h"
#include "src/base/word.h"

namespace zorban {

namespace current {
// The bound data segment's first byte and its size (see instance.h): the program's variables
// and tables fill the segment up to there, and nothing lies past them.
extern constinit thread_local u8* data_segment_bytes;
extern constinit thread_local u32 data_segment_size;
// Resolves a far address through the bound PC.
u8* far_bytes(u16 segment, u16 offset, u32 length);
}  // namespace current

template <class T>
T* data_segment_record(u16 offset) {
  if (u32(offset) + sizeof(T) > current::data_segment_size) {
    throw pc::ProgramFault("record past the data segment's end");
  }
  return reinterpret_cast<T*>(current::data_segment_bytes + offset);
}

template <class T>
struct [[gnu::packed]] Near {
  u16 off = 0;

  T* get() const { return off ? data_segment_record<T>(off) : nullptr; }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (!off) throw pc::ProgramFault("null near reference followed");
    return *data_segment_record<T>(off);
  }
  explicit operator bool() const { return off != 0; }
  friend bool operator==(const Near&, const Near&) = default;
};

template <class T>
struct [[gnu::packed]] Far {
  u16 off = 0;
  u16 seg = 0;

  static Far in_data_segment(Near<T> n) { return {n.off, n.off ? kDataSegment : u16(0)}; }
  Near<T> near() const { return {off}; }
  T* get() const {
    if (seg == kDataSegment) return off ? data_segment_record<T>(off) : nullptr;
    return reinterpret_cast<T*>(current::far_bytes(seg, off, sizeof(T)));
  }
  T* operator->() const { return &**this; }
  T& operator*() const {
    if (T* p = get()) return *p;
    throw pc::ProgramFault("null far reference followed");
  }
  bool null() const { return off == 0 && seg == 0; }
  pc::FarAddr addr() const { return {off, seg}; }
  friend bool operator==(const Far&, const Far&) = default;
};

struct [[gnu::packed]] SpriteRef {
  u16 off = 0;
  u16 seg = 0;

  static constexpr SpriteRef of(u16 number) { return {0, u16(kSpriteSegmentBase + number)}; }
  constexpr bool null() const { return off == 0 && seg == 0; }
  constexpr u16 number() const { return u16(seg - kSpriteSegmentBase); }
  friend bool operator==(const SpriteRef&, const SpriteRef&) = default;
};

static_assert(sizeof(Near<u8>) == 2 && sizeof(Far<u8>) == 4 && sizeof(SpriteRef) == 4);

// The offset of a record inside a data segment that starts at base.
template <class T>
Near<T> near_in(const void* base, const T* record) {
  auto d = reinterpret_cast<const u8*>(record) - static_cast<const u8*>(base);
  if (d <= 0 || d >= 65536) throw pc::ProgramFault("record outside the data segment");
  return {u16(d)};
}

}  // namespace zorban
