#pragma once
// The register set passed to interrupt services and far calls. Flags are kept as the two bits
// the services report through: carry (failure) and zero (nothing available).

#include "pc/types.h"

namespace pc {

struct Regs {
  u16 ax = 0, bx = 0, cx = 0, dx = 0, si = 0, di = 0, bp = 0, ds = 0, es = 0;
  bool carry = false;
  bool zero = false;

  u8 al() const { return u8(ax); }
  u8 ah() const { return u8(ax >> 8); }
  u8 bl() const { return u8(bx); }
  u8 bh() const { return u8(bx >> 8); }
  u8 dl() const { return u8(dx); }
  void set_al(u8 v) { ax = u16((ax & 0xFF00) | v); }
};

// A real-mode address as it lies in memory: offset word, then segment word.
struct [[gnu::packed]] FarAddr {
  u16 offset = 0;
  u16 segment = 0;
  friend bool operator==(const FarAddr&, const FarAddr&) = default;
};
static_assert(sizeof(FarAddr) == 4);

// Thrown by the DOS exit function: the process ends and the host reports the code.
struct ProcessExit {
  int code;
};

}  // namespace pc
