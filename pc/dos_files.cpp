/*
 * Runs the DOS file calls against one host directory. call() picks a handler by AH; the handler
 * takes its arguments from the registers, works on a host descriptor and answers through carry and
 * AX. create and open put descriptors into open_ under a DOS handle, which read, write, seek and
 * close then look up. Program memory is reached through Pc::far_ptr, so a bad address raises a
 * fault rather than a DOS error. save and load carry the open files by name and position, because
 * a descriptor means nothing in another process.
 */
#include "pc/dos_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "pc/device_state.h"
#include "pc/pc.h"

namespace pc {

namespace {

namespace fs = std::filesystem;

constexpr u16 kInvalidFunction = 0x01;
constexpr u16 kFileNotFound = 0x02;
constexpr u16 kPathNotFound = 0x03;
constexpr u16 kTooManyOpenFiles = 0x04;
constexpr u16 kAccessDenied = 0x05;
constexpr u16 kInvalidHandle = 0x06;
constexpr u16 kInvalidAccessCode = 0x0C;
constexpr u16 kNoMoreFiles = 0x12;
constexpr u16 kSeekError = 0x19;

// Handles run from 5 up to but not including 20, so at most 15 files are open at once.
constexpr u16 kFirstHandle = 5;
constexpr u16 kHandleLimit = 20;
// The limit counts the terminating zero, so the longest accepted name has 127 characters.
constexpr u32 kNameLimit = 128;

// Find-record fields.
constexpr u32 kRecordBytes = 43;
// The name field ends the record: 30 + 13 = 43 bytes.
constexpr u32 kRecordSize = 26;
constexpr u32 kRecordName = 30;
constexpr u32 kRecordNameBytes = 13;

// Changes only carry and AX, so the program's other registers survive a failed call.
void fail(Regs& r, u16 code) {
  r.carry = true;
  r.ax = code;
}

void succeed(Regs& r, u16 ax) {
  r.carry = false;
  r.ax = ax;
}

// The zero-terminated name at DS:DX, if it ends within DOS's length limit.
std::optional<std::string> name_at(Pc& pc, const Regs& r) {
  std::string name;
  // Stopping at offset 65535 keeps u16(r.dx + i) from wrapping to the start of the segment: with
  // DX = FFFEh only two bytes are examined. Each byte is resolved on its own, so a short name near
  // the end of a small segment is still readable.
  for (u32 i = 0; i < kNameLimit && u32(r.dx) + i < 65536; ++i) {
    char c = char(*pc.far_ptr({u16(r.dx + i), r.ds}, 1));
    if (c == 0) return name;
    name += c;
  }
  return std::nullopt;
}

// A name that can only name an entry of the directory itself.
bool is_plain_name(const std::string& name) {
  // The '..' test looks anywhere in the name, so "A..B" is refused too.
  if (name.empty() || name.find("..") != std::string::npos) return false;
  return std::none_of(name.begin(), name.end(),
                      [](char c) { return u8(c) < 0x20 || std::strchr("/\\:*?", c) != nullptr; });
}

// Folds ASCII letters only, whatever the host's locale; other bytes must match exactly.
char ascii_upper(char c) {
  return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool same_dos_name(const std::string& a, const std::string& b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
           return ascii_upper(x) == ascii_upper(y);
         });
}

bool is_hidden(const fs::path& file) {
  return file.filename().string().front() == '.';
}

// The directory entry a plain name matches: an exact match first, else the first in order of
// name, so that the choice does not depend on the order the host lists them in.
std::optional<fs::directory_entry> matching_entry(const fs::path& directory,
                                                  const std::string& name) {
  if (!is_plain_name(name)) return std::nullopt;
  std::optional<fs::directory_entry> best;
  std::error_code ec;
  // With the error code given, a directory that cannot be opened yields no entries and so no
  // match.
  for (const fs::directory_entry& entry : fs::directory_iterator(directory, ec)) {
    std::string entry_name = entry.path().filename().string();
    if (!same_dos_name(entry_name, name)) continue;
    if (entry_name == name) return entry;
    // If the host has "Save.dat" and "SAVE.DAT", the name "save.dat" matches neither exactly and
    // gets "SAVE.DAT", since 'A' sorts before 'a'.
    if (!best || entry_name < best->path().filename().string()) best = entry;
  }
  return best;
}

bool is_regular_file(const fs::directory_entry& entry) {
  std::error_code ec;
  // symlink_status does not follow a link, so a link to a regular file is still reported as a link
  // and refused.
  return fs::symlink_status(entry.path(), ec).type() == fs::file_type::regular;
}

}  // namespace

DosFiles::~DosFiles() {
  // Closes only the descriptors in open_. The one passed to serve() is not closed here and stays
  // with its giver.
  for (auto& [handle, f] : open_) ::close(f.fd);
}

// Must list the same functions as the switch in call(), which does nothing for a number it does
// not know.
bool DosFiles::serves(u8 function) {
  switch (function) {
    case 0x1A:
    case 0x3C:
    case 0x3D:
    case 0x3E:
    case 0x3F:
    case 0x40:
    case 0x42:
    case 0x4E:
      return true;
    default:
      return false;
  }
}

void DosFiles::call(Pc& pc, Regs& r, const fs::path& directory) {
  switch (r.ah()) {
    case 0x1A:
      // Leaves AX and carry as they were, and does not check the address; find_first does that
      // when it writes the record.
      transfer_area_ = {r.dx, r.ds};
      break;
    case 0x3C:
      create(pc, r, directory);
      break;
    case 0x3D:
      open(pc, r, directory);
      break;
    case 0x3E:
      close(r);
      break;
    case 0x3F:
      read(pc, r);
      break;
    case 0x40:
      write(pc, r);
      break;
    case 0x42:
      seek(r);
      break;
    case 0x4E:
      find_first(pc, r, directory);
      break;
    default:
      break;
  }
}

// The type is checked after the match is chosen, so a directory that wins the match hides a
// regular file differing only in case.
std::optional<fs::path> DosFiles::find(const fs::path& directory, const std::string& dos_name) {
  std::optional<fs::directory_entry> entry = matching_entry(directory, dos_name);
  if (!entry || !is_regular_file(*entry)) return std::nullopt;
  return entry->path();
}

void DosFiles::find_first(Pc& pc, Regs& r, const fs::path& directory) {
  std::optional<std::string> name = name_at(pc, r);
  std::optional<fs::path> found;
  std::uintmax_t size = 0;
  // The served file has no directory entry, so its size comes from its descriptor.
  if (name && served_ && same_dos_name(*name, served_->dos_name)) {
    struct stat status;
    if (::fstat(served_->fd, &status) != 0) return fail(r, kNoMoreFiles);
    found = served_->dos_name;
    size = std::uintmax_t(status.st_size);
  } else {
    found = name ? find(directory, *name) : std::nullopt;
    std::error_code ec;
    size = found ? fs::file_size(*found, ec) : 0;
    // find() also accepts hidden files, so they are filtered here. open() has no such filter: a
    // program that knows a hidden file's name can open it, though a search does not report it.
    if (!found || is_hidden(*found) || ec) return fail(r, kNoMoreFiles);
  }

  // Resolved only once a file is found, so a failed search leaves the transfer area untouched. All
  // 43 bytes must lie inside the segment.
  u8* record = pc.far_ptr(transfer_area_, kRecordBytes);
  std::fill_n(record, kRecordBytes, u8(0));
  // A larger file is reported as FFFFFFFFh instead of its size modulo 4 GB.
  u32 size32 = u32(std::min<std::uintmax_t>(size, 0xFFFFFFFF));
  // Low byte first: a size of 1234h puts 34h at offset 26 and 12h at offset 27.
  for (int i = 0; i < 4; ++i) record[kRecordSize + i] = u8(size32 >> (8 * i));
  // At most 12 characters are copied, so the last byte of the 13-byte field stays zero and ends
  // the name.
  std::string dos_name = found->filename().string().substr(0, kRecordNameBytes - 1);
  std::transform(dos_name.begin(), dos_name.end(), record + kRecordName, ascii_upper);
  succeed(r, 0);
}

void DosFiles::create(Pc& pc, Regs& r, const fs::path& directory) {
  std::optional<std::string> name = name_at(pc, r);
  if (!name || !is_plain_name(*name)) return fail(r, kPathNotFound);
  // Checked before anything is opened, because opening an existing file here truncates it.
  if (open_.size() >= kHandleLimit - kFirstHandle) return fail(r, kTooManyOpenFiles);
  std::optional<fs::directory_entry> existing = matching_entry(directory, *name);
  int fd;
  if (existing) {
    if (!is_regular_file(*existing) || is_hidden(existing->path())) return fail(r, kAccessDenied);
    // O_NOFOLLOW makes the open fail if the entry has become a link since it was checked.
    fd = ::open(existing->path().c_str(), O_RDWR | O_TRUNC | O_NOFOLLOW | O_CLOEXEC);
  } else {
    // O_EXCL refuses a file that appeared after the search, so this branch never opens one it has
    // not checked.
    fd = ::open((directory / *name).c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                0644);
  }
  if (fd < 0) return fail(r, kAccessDenied);
  // Stores the host's own spelling for an existing file, so a later load finds it by exact match.
  give_handle(r, fd, true, existing ? existing->path().filename().string() : *name);
}

void DosFiles::open(Pc& pc, Regs& r, const fs::path& directory) {
  if (r.al() != 0) return fail(r, kInvalidAccessCode);
  std::optional<std::string> name = name_at(pc, r);
  if (name && served_ && same_dos_name(*name, served_->dos_name)) {
    if (open_.size() >= kHandleLimit - kFirstHandle) return fail(r, kTooManyOpenFiles);
    // A descriptor of its own, with its own position: the link names the open file itself.
    std::string link = "/proc/self/fd/" + std::to_string(served_->fd);
    int fd = ::open(link.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return fail(r, kAccessDenied);
    return give_handle(r, fd, false, served_->dos_name);
  }
  std::optional<fs::path> found = name ? find(directory, *name) : std::nullopt;
  if (!found) return fail(r, kFileNotFound);
  if (open_.size() >= kHandleLimit - kFirstHandle) return fail(r, kTooManyOpenFiles);
  int fd = ::open(found->c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return fail(r, kAccessDenied);
  give_handle(r, fd, false, found->filename().string());
}

void DosFiles::give_handle(Regs& r, int fd, bool writable, std::string name) {
  // Takes the lowest free handle: with 5 and 7 open the next is 6. Callers have checked that fewer
  // than 15 files are open, so the search ends at 19 or below.
  u16 handle = kFirstHandle;
  while (open_.contains(handle)) ++handle;
  open_[handle] = {fd, writable, std::move(name)};
  succeed(r, handle);
}

// Returns null for a handle that is not open. The pointer is good until that entry is erased.
DosFiles::OpenFile* DosFiles::file(u16 handle) {
  auto it = open_.find(handle);
  return it == open_.end() ? nullptr : &it->second;
}

void DosFiles::close(Regs& r) {
  OpenFile* f = file(r.bx);
  if (!f) return fail(r, kInvalidHandle);
  ::close(f->fd);
  open_.erase(r.bx);
  // Passes AX back unchanged, so a successful close only clears carry.
  succeed(r, r.ax);
}

void DosFiles::read(Pc& pc, Regs& r) {
  OpenFile* f = file(r.bx);
  if (!f) return fail(r, kInvalidHandle);
  // The test uses the count before the decrement: with 2 asked for, two reads see 2 and 1 and go
  // on, and the third sees 0 and fails. Reads on an invalid handle are not counted, and the fault
  // fires once.
  if (read_fault_ && read_fault_->reads_before-- == 0) {
    u16 code = read_fault_->code;
    read_fault_.reset();
    return fail(r, code);
  }
  FarAddr buffer{r.dx, r.ds};
  // The whole CX bytes must fit in the segment, even when the file has fewer left.
  u8* bytes = pc.far_ptr(buffer, r.cx);
  u32 moved = 0;
  // The host may return fewer bytes than asked, so reading goes on until CX bytes have come or the
  // file ends. At the end of the file the call succeeds with AX = 0.
  while (moved < r.cx) {
    ssize_t n = ::read(f->fd, bytes + moved, r.cx - moved);
    if (n < 0) return fail(r, kAccessDenied);
    if (n == 0) break;
    moved += u32(n);
  }
  if (transfer_watcher_) transfer_watcher_({0x3F, r.bx, r.cx, u16(moved), buffer});
  succeed(r, u16(moved));
}

void DosFiles::write(Pc& pc, Regs& r) {
  OpenFile* f = file(r.bx);
  if (!f) return fail(r, kInvalidHandle);
  if (!f->writable) return fail(r, kAccessDenied);
  FarAddr buffer{r.dx, r.ds};
  const u8* bytes = pc.far_ptr(buffer, r.cx);
  // Sets the file's length to the pointer, which also lengthens the file with zeros if the pointer
  // is past its end. The write loop below then has nothing to do.
  if (r.cx == 0) {
    off_t at = ::lseek(f->fd, 0, SEEK_CUR);
    if (at < 0 || ::ftruncate(f->fd, at) != 0) return fail(r, kAccessDenied);
  }
  u32 moved = 0;
  while (moved < r.cx) {
    ssize_t n = ::write(f->fd, bytes + moved, r.cx - moved);
    if (n <= 0) return fail(r, kAccessDenied);
    moved += u32(n);
  }
  if (transfer_watcher_) transfer_watcher_({0x40, r.bx, r.cx, u16(moved), buffer});
  succeed(r, u16(moved));
}

void DosFiles::seek(Regs& r) {
  OpenFile* f = file(r.bx);
  if (!f) return fail(r, kInvalidHandle);
  static constexpr int kWhence[] = {SEEK_SET, SEEK_CUR, SEEK_END};
  // Also keeps AL within the three entries of kWhence.
  if (r.al() > 2) return fail(r, kInvalidFunction);
  // CX is the high half: CX = FFFFh with DX = FFF0h is FFFFFFF0h, or -16 when read as signed.
  i32 offset = i32((u32(r.cx) << 16) | r.dx);
  off_t at = ::lseek(f->fd, offset, kWhence[r.al()]);
  if (at < 0 || at > 0xFFFFFFFF) return fail(r, kSeekError);
  r.carry = false;
  // Position 12345h comes back as AX = 2345h and DX = 1.
  r.ax = u16(at);
  r.dx = u16(u32(at) >> 16);
}

void DosFiles::save(StateWriter& out) const {
  out.put16(transfer_area_.offset);
  out.put16(transfer_area_.segment);
  out.put32(u32(open_.size()));
  for (const auto& [handle, f] : open_) {
    out.put16(handle);
    out.put8(f.writable);
    out.put_string(f.name);
    // A seek of 0 from the current position reads the pointer without moving it.
    out.put32(u32(::lseek(f.fd, 0, SEEK_CUR)));
  }
}

void DosFiles::load(StateReader& in, const fs::path& directory) {
  FarAddr transfer_area{in.get16(), 0};
  transfer_area.segment = in.get16();
  struct Saved {
    u16 handle;
    bool writable;
    std::string name;
    u32 position;
  };
  std::vector<Saved> saved(in.get_count(9));
  std::map<u16, OpenFile> reopened;
  for (Saved& s : saved) {
    s.handle = in.get16();
    u8 writable = in.get8();
    s.name = in.get_string();
    s.position = in.get32();
    // The same limits give_handle keeps; a handle outside them could not have been handed out.
    check_state(s.handle >= kFirstHandle && s.handle < kHandleLimit && writable < 2,
                "an open file with a handle outside 5 to 19");
    // The descriptor -1 marks an entry not opened yet, which give_back must skip.
    check_state(reopened.try_emplace(s.handle, OpenFile{-1, false, {}}).second,
                "two open files with one handle");
    s.writable = writable;
  }
  auto give_back = [&reopened] {
    for (auto& [handle, f] : reopened) {
      if (f.fd >= 0) ::close(f.fd);
    }
  };
  // Opening starts only after all entries have been read and checked, so malformed data throws
  // before any descriptor exists that would need closing.
  for (const Saved& s : saved) {
    std::optional<fs::path> found = find(directory, s.name);
    // Neither creates nor truncates: a missing file is an error, and an existing one keeps its
    // contents.
    int flags = (s.writable ? O_RDWR : O_RDONLY) | O_NOFOLLOW | O_CLOEXEC;
    int fd = found ? ::open(found->c_str(), flags) : -1;
    if (fd >= 0 && ::lseek(fd, off_t(s.position), SEEK_SET) < 0) {
      ::close(fd);
      fd = -1;
    }
    if (fd < 0) {
      give_back();
      throw DeviceStateError("the open file " + quoted_state_text(s.name) +
                             " cannot be opened again in " + directory.string());
    }
    reopened[s.handle] = {fd, s.writable, s.name};
  }
  // The old files are closed only now that every new one is open, which is what lets a failed load
  // keep them.
  for (auto& [handle, f] : open_) ::close(f.fd);
  open_ = std::move(reopened);
  transfer_area_ = transfer_area;
}

}  // namespace pc
