#pragma once
// File services over DOS's file functions. A failed DOS call leaves through one of three error
// exits, which run the routine in error_routine and hand the failure back to the caller of the
// service with DOS's error code as the result.

#include "pc/regs.h"
#include "src/base/word.h"

namespace zorban {

// The outcome of a service: on failure, `failed` is set and `value` is DOS's error code.
struct FileResult {
  bool failed = false;
  u32 value = 0;
  friend bool operator==(const FileResult&, const FileResult&) = default;
};

// Points DOS's transfer area at dta_buffer and installs die as the error routine. Runs before
// any other service.
void set_dta_buffer();

// Finds (normal files only) and opens the file for reading; the value is its handle.
FileResult open_file(pc::FarAddr name);
// The values are the numbers of bytes moved, fewer than asked at the end of the file.
FileResult get_bytes(u16 handle, u16 count, pc::FarAddr buffer);
FileResult put_bytes(u16 handle, u16 count, pc::FarAddr buffer);
FileResult close_file(u16 handle);
// Creates the file, or truncates an existing one; the value is its handle.
FileResult create_file(pc::FarAddr name);
// The file pointer to the origin (0 start, 1 current position, 2 end); the value is the new
// position.
FileResult Move_fp(u16 handle, u16 origin);
FileResult Reset_fp(u16 handle);
// Sets file_length to the size of the file.
FileResult get_file_info(pc::FarAddr name);
// The whole file to the destination; sets file_length. Value 0.
FileResult read_file(pc::FarAddr name, pc::FarAddr destination);
// length bytes from the source into a new (or truncated) file; sets file_length. Value 0.
FileResult write_file(pc::FarAddr name, pc::FarAddr source, u32 length);
// Blocks of 65,536 bytes, each moved as two pieces of 32,768; buffer is moved on past them.
FileResult read_extra(u16 handle, pc::FarAddr& buffer, u16 blocks);
FileResult write_extra(u16 handle, pc::FarAddr& buffer, u16 blocks);

// The error exits, given the failed call's registers: ferror for the services that take a
// name, ferror2 for the single calls, ferror3 for the block loops.
FileResult ferror(const pc::Regs& failed);
FileResult ferror2(const pc::Regs& failed);
FileResult ferror3(const pc::Regs& failed);
// The default error routine: it does nothing, so failures simply reach the caller.
void die();

}  // namespace zorban
