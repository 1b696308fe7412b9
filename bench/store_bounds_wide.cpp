/*
 * Instantiates the store loop at 32 bytes under a plain name.
 */
#include "bench/store_bounds.h"

namespace bench {

void store_passes_32(u8* picture, std::size_t bytes) {
  store_passes<32>(picture, bytes);
}

}  // namespace bench
