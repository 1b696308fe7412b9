// The snapshot reader: any input is either a snapshot, which encodes back to a file that
// decodes to the same snapshot, or a SnapshotError; nothing else may come out of it.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "host/common/snapshots/snapshot.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  host::Snapshot s;
  try {
    s = host::decode_snapshot(std::span(data, size));
  } catch (const host::SnapshotError&) {
    return 0;
  }
  if (host::decode_snapshot(host::encode_snapshot(s)) != s) {
    std::fprintf(stderr, "snapshot_fuzz: a snapshot that does not come back from its encoding\n");
    std::abort();
  }
  return 0;
}
