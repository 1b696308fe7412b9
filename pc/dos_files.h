#pragma once
// DOS's file functions (int 21h) over one host directory, the emulated current directory.
//   1Ah set the transfer area to DS:DX.
//   4Eh find first DS:DX, CX attributes: writes the 43-byte find record to the transfer area
//       (attribute at 21, time and date at 22 and 24, size at 26 as 32 bits, name at 30).
//   3Ch create DS:DX, CX attributes, opened for reading and writing; an existing file is
//       truncated. AX the handle.
//   3Dh open DS:DX with AL mode 0 (read only). AX the handle.
//   3Eh close BX.
//   3Fh read BX, CX bytes to DS:DX; 40h write BX, CX bytes from DS:DX. AX the bytes moved,
//       fewer than asked at the end of the file. Writing 0 bytes cuts the file at the pointer.
//   42h move the pointer of BX by CX:DX (signed) from AL: 0 start, 1 current, 2 end. DX:AX
//       the new position.
//   Failures set carry with AX: 02h file not found, 03h path not found, 04h too many open
//   files, 05h access denied, 06h invalid handle, 0Ch invalid access code, 12h no more files,
//   19h seek error.
// Names are DOS names, matched without regard to case within the directory only: a name with
// a drive, a path separator, '..' or a wildcard names no file. A host file whose name starts
// with a dot is a hidden file; directories, links and other non-regular entries are never
// files. Unlike DOS: find first reports normal files only whatever CX says, the record's
// time, date and attribute are 0, open offers only mode 0 and handles are 5 to 19.

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "pc/regs.h"

namespace pc {

class Pc;
class StateReader;
class StateWriter;

class DosFiles {
 public:
  DosFiles() = default;
  ~DosFiles();
  DosFiles(const DosFiles&) = delete;
  DosFiles& operator=(const DosFiles&) = delete;

  static bool serves(u8 function);
  void call(Pc& pc, Regs& r, const std::filesystem::path& directory);

  // The transfer area and the open files, each as its handle, name and position. A load
  // opens the files again by name in the directory; when one of them cannot be opened it
  // throws and keeps the files it had. The transfer watcher and an injected fault are
  // not state: they stay as they are.
  void save(StateWriter& out) const;
  void load(StateReader& in, const std::filesystem::path& directory);

  // The regular file that a DOS name names in the directory, hidden files included.
  static std::optional<std::filesystem::path> find(const std::filesystem::path& directory,
                                                   const std::string& dos_name);

  // Each read (3Fh) and write (40h) as it is made, to a watcher a test sets.
  struct Transfer {
    u8 function;
    u16 handle;
    u16 requested;
    u16 moved;
    FarAddr buffer;
  };
  void watch_transfers(std::function<void(const Transfer&)> watcher) {
    transfer_watcher_ = std::move(watcher);
  }

  // A file given from memory under a DOS name, found by find first (4Eh) and open (3Dh)
  // before the directory's:
  // fd is an in-memory file's descriptor (memfd_create), read from its start at every open.
  // For tests and fuzzing, which give the program a file without writing one; a load does not
  // open such a file again.
  void serve(std::string dos_name, int fd) { served_ = Served{std::move(dos_name), fd}; }

  // A disk fault, as a test asks for it: after `reads` more reads, the next one fails with
  // `code`.
  void inject_read_error(u32 reads, u16 code) { read_fault_ = ReadFault{reads, code}; }

 private:
  struct OpenFile {
    int fd;
    bool writable;
    std::string name;  // the host file's name in the directory
  };

  void find_first(Pc& pc, Regs& r, const std::filesystem::path& directory);
  void create(Pc& pc, Regs& r, const std::filesystem::path& directory);
  void open(Pc& pc, Regs& r, const std::filesystem::path& directory);
  void close(Regs& r);
  void read(Pc& pc, Regs& r);
  void write(Pc& pc, Regs& r);
  void seek(Regs& r);
  void give_handle(Regs& r, int fd, bool writable, std::string name);
  OpenFile* file(u16 handle);

  struct ReadFault {
    u32 reads_before;
    u16 code;
  };

  struct Served {
    std::string dos_name;
    int fd;
  };

  FarAddr transfer_area_{};
  std::optional<Served> served_;
  std::optional<ReadFault> read_fault_;
  std::map<u16, OpenFile> open_;
  std::function<void(const Transfer&)> transfer_watcher_;
};

}  // namespace pc
