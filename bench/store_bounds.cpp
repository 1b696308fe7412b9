/*
 * Instantiates the store loop at 16 bytes under a plain name.
 */
#include "bench/store_bounds.h"

namespace bench {

void store_passes_16(u8* picture, std::size_t bytes) {
  store_passes<16>(picture, bytes);
}

}  // namespace bench
