/*
 * Lists a folder's snapshots for a picker and judges each by a trial load. Listing fills in only
 * the name and the time saved; judge_choice() later adds the verdict, with either the step, mode
 * and picture or the reason for the damage.
 */
#include "host/common/runs/snapshot_choices.h"

#include <sys/stat.h>

#include <ctime>
#include <filesystem>

#include "host/common/runs/snapshot_load.h"
#include "host/common/screens/colour_table.h"
#include "host/common/screens/program_view.h"
#include "host/common/snapshots/snapshot_folder.h"

namespace host {

namespace {

namespace fs = std::filesystem;

std::string saved_at(const std::string& file) {
  struct stat status {};
  std::tm local{};
  char text[32];
  // The time is left empty when the file cannot be examined or its time cannot be converted or
  // formatted.
  if (stat(file.c_str(), &status) != 0 || !localtime_r(&status.st_mtime, &local) ||
      !std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local)) {
    return "";
  }
  return text;
}

}  // namespace

std::vector<std::uint32_t> thumbnail_of(const pc::Pc& pc, PixelFormat format) {
  ColourTable colours(format);
  std::vector<std::uint32_t> screen(64000);
  paint_game_screen(pc.vga.shown_screen(), colours.colours(pc.dac),
                    std::span<std::uint32_t, 64000>(screen.data(), 64000));
  std::vector<std::uint32_t> small(std::size_t(kThumbnail.w) * kThumbnail.h);
  for (int y = 0; y < kThumbnail.h; ++y) {
    for (int x = 0; x < kThumbnail.w; ++x) {
      // Takes the top left pixel of each two by two block without blending: x 3, y 2 reads
      // screen[4 * 320 + 6] into small[323].
      small[std::size_t(y) * kThumbnail.w + x] = screen[std::size_t(2 * y) * 320 + 2 * x];
    }
  }
  return small;
}

std::vector<SnapshotChoice> snapshot_choices(const std::string& folder) {
  std::vector<SnapshotChoice> choices;
  for (const std::string& file : snapshot_files_newest_first(folder)) {
    choices.push_back({.name = fs::path(file).filename().string(), .saved = saved_at(file)});
  }
  return choices;
}

void judge_choice(SnapshotChoice& choice, std::span<const std::uint8_t> bytes,
                  const std::string& dos_directory, PixelFormat format) {
  try {
    Snapshot s = check_snapshot(bytes, dos_directory,
                                [&](const pc::Pc& pc, const zorban::ProgramMemory& memory) {
                                  choice.edit_mode = in_edit_mode(memory.ds);
                                  choice.thumbnail = thumbnail_of(pc, format);
                                });
    choice.verdict = SnapshotChoice::Verdict::loadable;
    choice.step = s.step;
    choice.other_version = other_version(s).has_value();
  } catch (const SnapshotError& e) {
    choice.verdict = SnapshotChoice::Verdict::damaged;
    // The callback may have painted the picture before the check failed, and only a loadable
    // choice may keep one. Exceptions other than SnapshotError pass on to the caller.
    choice.thumbnail.clear();
    choice.damage = e.what();
  }
}

}  // namespace host
