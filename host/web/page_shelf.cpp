#include "host/web/page_shelf.h"

#include "host/common/files/write_file.h"
#include "host/common/runs/snapshot_load.h"
#include "host/web/page.h"
#include "host/web/page_files.h"

namespace host::web {

std::string PageShelf::save(const Snapshot& snapshot) {
  bool download = download_next_;
  download_next_ = false;
  std::vector<std::uint8_t> bytes = encode_snapshot(snapshot);
  std::string name = keep_snapshot(bytes);
  if (download) download_bytes(bytes, "zorban-" + name);
  return name;
}

std::optional<NamedSnapshot> PageShelf::newest(const std::string& directory) {
  std::optional<NamedSnapshot> loaded;
  if (chosen_next_) {
    chosen_next_ = false;
    std::string name = chosen_file_name();
    try {
      loaded = NamedSnapshot{load_snapshot(kChosenSnapshot, directory), name};
    } catch (const SnapshotError& e) {
      throw SnapshotError(named_as(e.what(), kChosenSnapshot, name));
    }
  } else if (std::optional<std::string> name = newest_kept_snapshot(kNewestSnapshot)) {
    loaded = NamedSnapshot{load_snapshot(kNewestSnapshot, directory), *name};
  }
  if (loaded) loaded_name_ = loaded->name;
  return loaded;
}

}  // namespace host::web
