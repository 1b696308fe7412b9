/*
 * Wraps DOS file calls in services that return a FileResult. Each one loads registers, goes
 * through dos() and takes a set carry flag as failure, which runs error_routine before returning.
 * The whole-file services move 65,536-byte blocks first and the remainder after them, and close
 * the handle on failure too. set_dta_buffer must come first, because sizes are read from
 * dta_buffer.
 */
#include "src/runtime/files.h"

#include "src/base/binding.h"
#include "src/base/routines.h"
#include "src/runtime/runtime_data.h"

namespace zorban {

namespace {

// DOS takes a 16-bit byte count, so a 65,536-byte block cannot go in one call.
constexpr u16 kPieceBytes = 32768;
// The size field of the find record.
constexpr u32 kDtaSize = 26;

FilesData& files() {
  return runtime_data().files;
}

pc::Regs dos(pc::Regs r) {
  // Cleared beforehand, so a carry seen afterwards comes from this call.
  r.carry = false;
  machine().int21(r);
  return r;
}

pc::Regs with_name(u16 ax, pc::FarAddr name) {
  pc::Regs r;
  r.ax = ax;
  r.ds = name.segment;
  r.dx = name.offset;
  return r;
}

pc::Regs transfer(u8 function, u16 handle, u16 count, pc::FarAddr buffer) {
  pc::Regs r;
  r.ax = u16(function << 8);
  r.bx = handle;
  r.cx = count;
  r.ds = buffer.segment;
  r.dx = buffer.offset;
  return dos(r);
}

pc::Regs find_first(pc::FarAddr name) {
  return dos(with_name(0x4E00, name));
}

// Reads the size left by the latest find_first, low byte first: 00 10 01 00 is 69,632. Another
// search overwrites it.
u32 found_size() {
  const u8* d = files().dta_buffer + kDtaSize;
  return d[0] | d[1] << 8 | d[2] << 16 | u32(d[3]) << 24;
}

// The far address bytes further on; past the end of its segment it runs into the next 64 KB.
pc::FarAddr advanced(pc::FarAddr a, u16 bytes) {
  // F000h plus 8000h is 17000h: the offset becomes 7000h and the segment grows by 1000h, which is
  // 64 KB in paragraphs.
  u32 offset = u32(a.offset) + bytes;
  return {u16(offset), u16(a.segment + (offset >> 16) * 0x1000)};
}

pc::Regs close(u16 handle) {
  pc::Regs r;
  r.ax = 0x3E00;
  r.bx = handle;
  return dos(r);
}

// Closes the file that a failed read_file or write_file has open; the failure reported is
// the one that ended the service.
FileResult abandon(u16 handle, FileResult failure) {
  close(handle);
  return failure;
}

FileResult run_error_routine(const pc::Regs& failed) {
  // The routine runs before the caller sees the failure, and its own outcome does not change the
  // error code returned.
  call(files().error_routine);
  return {true, failed.ax};
}

// Moves buffer on after each piece that succeeds, so after a failure it still points at the piece
// that failed.
FileResult move_blocks(u8 function, u16 handle, pc::FarAddr& buffer, u16 blocks) {
  for (u16 block = 0; block < blocks; ++block) {
    for (int piece = 0; piece < 2; ++piece) {
      pc::Regs r = transfer(function, handle, kPieceBytes, buffer);
      if (r.carry) return ferror3(r);
      buffer = advanced(buffer, kPieceBytes);
    }
  }
  return {};
}

// The last step of read_file and write_file.
FileResult close_named_file(u16 handle) {
  pc::Regs r = close(handle);
  if (r.carry) return ferror(r);
  return {};
}

}  // namespace

void set_dta_buffer() {
  pc::Regs r = with_name(0x1A00, far_of(&files().dta_buffer[0]));
  dos(r);
  // error_routine starts as none, so it needs a routine before the first failure can call it.
  files().error_routine = routine::die;
}

FileResult open_file(pc::FarAddr name) {
  files().name_address = name;
  // The search makes a missing file fail before the open is tried.
  pc::Regs r = find_first(name);
  if (r.carry) return ferror(r);
  r = dos(with_name(0x3D00, name));
  if (r.carry) return ferror(r);
  return {false, r.ax};
}

FileResult get_bytes(u16 handle, u16 count, pc::FarAddr buffer) {
  pc::Regs r = transfer(0x3F, handle, count, buffer);
  if (r.carry) return ferror2(r);
  return {false, r.ax};
}

FileResult put_bytes(u16 handle, u16 count, pc::FarAddr buffer) {
  pc::Regs r = transfer(0x40, handle, count, buffer);
  if (r.carry) return ferror2(r);
  return {false, r.ax};
}

FileResult close_file(u16 handle) {
  pc::Regs r = close(handle);
  if (r.carry) return ferror2(r);
  return {};
}

FileResult create_file(pc::FarAddr name) {
  pc::Regs r = with_name(0x3C00, name);
  // CX holds the new file's attributes; 0 makes a normal file.
  r.cx = 0;
  r = dos(r);
  if (r.carry) return ferror(r);
  return {false, r.ax};
}

FileResult Move_fp(u16 handle, u16 origin) {
  pc::Regs r;
  r.ax = u16(0x4200 | u8(origin));
  r.bx = handle;
  r = dos(r);
  if (r.carry) return ferror2(r);
  // DOS returns the position in DX:AX, so DX 1 and AX 2 mean 65,538.
  return {false, u32(r.dx) << 16 | r.ax};
}

FileResult Reset_fp(u16 handle) {
  return Move_fp(handle, 0);
}

FileResult get_file_info(pc::FarAddr name) {
  pc::Regs r = find_first(name);
  if (r.carry) return ferror(r);
  files().file_length = found_size();
  return {};
}

FileResult read_file(pc::FarAddr name, pc::FarAddr destination) {
  files().name_address = name;
  pc::Regs r = find_first(name);
  if (r.carry) return ferror(r);
  r = dos(with_name(0x3D00, name));
  if (r.carry) return ferror(r);
  u16 handle = r.ax;
  u32 size = found_size();
  files().file_length = size;
  // The high word counts whole blocks: 100,000 bytes are one block and a remainder of 34,464. The
  // call also moves destination on, so the remainder lands right behind the blocks.
  FileResult blocks = read_extra(handle, destination, u16(size >> 16));
  if (blocks.failed) return abandon(handle, blocks);
  r = transfer(0x3F, handle, u16(size), destination);
  // ferror is evaluated first, so the error routine runs while the file is still open.
  if (r.carry) return abandon(handle, ferror(r));
  return close_named_file(handle);
}

FileResult write_file(pc::FarAddr name, pc::FarAddr source, u32 length) {
  files().name_address = name;
  files().file_length = length;
  pc::Regs r = dos(with_name(0x3C00, name));
  if (r.carry) return ferror(r);
  u16 handle = r.ax;
  FileResult blocks = write_extra(handle, source, u16(length >> 16));
  if (blocks.failed) return abandon(handle, blocks);
  // source already points past the blocks. For an exact multiple of 65,536 the count is 0, and DOS
  // then writes nothing and leaves the file's end here.
  r = transfer(0x40, handle, u16(length), source);
  if (r.carry) return abandon(handle, ferror(r));
  return close_named_file(handle);
}

FileResult read_extra(u16 handle, pc::FarAddr& buffer, u16 blocks) {
  return move_blocks(0x3F, handle, buffer, blocks);
}

FileResult write_extra(u16 handle, pc::FarAddr& buffer, u16 blocks) {
  return move_blocks(0x40, handle, buffer, blocks);
}

FileResult ferror(const pc::Regs& failed) {
  return run_error_routine(failed);
}
FileResult ferror2(const pc::Regs& failed) {
  return run_error_routine(failed);
}
FileResult ferror3(const pc::Regs& failed) {
  return run_error_routine(failed);
}

void die() {}

}  // namespace zorban
