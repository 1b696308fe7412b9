#include "host/web/page_shelf.h"

#include "host/web/page.h"

namespace host::web {

void PageShelf::mount() {
  if (mounted_) return;
  mount_kept_folder(kSnapshotDir);
  mounted_ = true;
}

std::string PageShelf::save(const Snapshot& snapshot) {
  mount();
  bool download = download_next_;
  download_next_ = false;
  std::string name = SnapshotFolderShelf::save(snapshot);
  keep_folder();
  if (download) download_file(std::string(kSnapshotDir) + "/" + name, "zorban-" + name);
  return name;
}

std::optional<NamedSnapshot> PageShelf::newest(const std::string& directory) {
  mount();
  std::optional<NamedSnapshot> loaded;
  if (chosen_next_) {
    chosen_next_ = false;
    loaded = NamedSnapshot{read_snapshot(kChosenSnapshot, directory), chosen_file_name()};
  } else {
    loaded = SnapshotFolderShelf::newest(directory);
  }
  if (loaded) loaded_name_ = loaded->name;
  return loaded;
}

}  // namespace host::web
