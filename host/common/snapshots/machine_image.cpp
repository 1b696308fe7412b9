/*
 * Turns the running machine into a list of tagged sections and back, and computes one checksum
 * over either form. The program's data segment and back buffer take places 0 and 1 and the
 * devices' sections follow; restoring and both ways of computing the checksum depend on that
 * order. The live checksum feeds the same bytes in the same sequence as the one over an image, so
 * the two can be compared directly.
 */
#include "host/common/snapshots/machine_image.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>

#include "host/common/files/crc32.h"
#include "host/common/files/quote.h"
#include "pc/device_state.h"
#include "src/frame/int.h"

namespace host {

namespace {

constexpr const char* kDataSegmentTag = "DSEG";
constexpr const char* kBackBufferTag = "BACK";

std::span<const std::uint8_t> data_segment_bytes(const zorban::ProgramMemory& memory) {
  // A view of the live segment, not a copy: it shows later changes and must not outlive `memory`.
  return {reinterpret_cast<const std::uint8_t*>(&memory.ds), sizeof(zorban::DataSegment)};
}

// The size must match exactly, since restore_machine then copies whole blocks without looking at
// their lengths again.
void check_program_section(const pc::StateSection& section, const char* tag, std::size_t size) {
  if (section.tag != tag) {
    throw pc::DeviceStateError("section " + quoted_input(section.tag) + " where '" + tag +
                               "' belongs");
  }
  if (section.bytes.size() != size) {
    throw pc::DeviceStateError("section " + quoted_input(section.tag) + ": " +
                               std::to_string(section.bytes.size()) + " bytes, expected " +
                               std::to_string(size));
  }
}

// A section as the machine's CRC takes it: tag, 32-bit length, bytes.
std::uint32_t section_crc(std::string_view tag, std::span<const std::uint8_t> bytes,
                          std::uint32_t crc) {
  // The length is spelled out low byte first, so the checksum does not depend on the processor's
  // byte order: 1234h is hashed as 34 12 00 00.
  std::uint32_t size = std::uint32_t(bytes.size());
  const std::uint8_t length[4] = {std::uint8_t(size), std::uint8_t(size >> 8),
                                  std::uint8_t(size >> 16), std::uint8_t(size >> 24)};
  crc = crc32({reinterpret_cast<const std::uint8_t*>(tag.data()), tag.size()}, crc);
  return crc32(bytes, crc32(length, crc));
}

}  // namespace

MachineImage capture_machine(const pc::Pc& pc, const zorban::ProgramMemory& memory) {
  std::span<const std::uint8_t> ds = data_segment_bytes(memory);
  MachineImage image{{kDataSegmentTag, {ds.begin(), ds.end()}},
                     {kBackBufferTag, {memory.back_buffer.begin(), memory.back_buffer.end()}}};
  // The list returned is a temporary, so its sections can be moved into the image without copying
  // their bytes.
  for (pc::StateSection& section : pc::save_machine(pc)) image.push_back(std::move(section));
  return image;
}

void capture_machine(const pc::Pc& pc, const zorban::ProgramMemory& memory, MachineImage& image) {
  MachineImage devices;
  // The devices' sections are moved out to a list of their own, so that save_machine is handed
  // their old buffers. An image of two sections or fewer has none to lend.
  if (image.size() > 2) {
    devices.assign(std::make_move_iterator(image.begin() + 2),
                   std::make_move_iterator(image.end()));
  }
  // Cuts off the moved-from shells, or adds empty sections when the image is new. Shrinking a
  // vector keeps its capacity, so the insert at the end need not allocate again.
  image.resize(2);
  std::span<const std::uint8_t> ds = data_segment_bytes(memory);
  image[0].tag = kDataSegmentTag;
  image[0].bytes.assign(ds.begin(), ds.end());
  image[1].tag = kBackBufferTag;
  image[1].bytes.assign(memory.back_buffer.begin(), memory.back_buffer.end());
  pc::save_machine(pc, devices);
  image.insert(image.end(), std::make_move_iterator(devices.begin()),
               std::make_move_iterator(devices.end()));
}

void restore_machine(const MachineImage& image, pc::Pc& pc, zorban::ProgramMemory& memory) {
  if (image.size() < 2) throw pc::DeviceStateError("the program's sections are missing");
  // Both program sections are checked before anything is changed, and load_machine, which can
  // throw, runs before the two copies. That order keeps the program memory untouched when a
  // restore fails.
  check_program_section(image[0], kDataSegmentTag, sizeof(zorban::DataSegment));
  check_program_section(image[1], kBackBufferTag, memory.back_buffer.size());
  pc::load_machine(pc, std::span(image).subspan(2));
  std::memcpy(&memory.ds, image[0].bytes.data(), sizeof(zorban::DataSegment));
  std::copy(image[1].bytes.begin(), image[1].bytes.end(), memory.back_buffer.begin());
}

void check_takes_keys(const pc::Pc& pc, const zorban::ProgramMemory& memory) {
  pc::check_takes_keys(pc);
  pc::check_state(pc.vectors.get(8) == zorban::installed_clk_handler(),
                  "vector 8 is not the program's timer handler");
  pc::check_state(pc.vectors.get(9) == zorban::installed_key_handler(),
                  "vector 9 is not the program's keyboard handler");
  // This address is read from the program's own data segment, so the PC and the memory must both
  // be restored before the call.
  pc::check_state(memory.ds.frame.oldkeyint ==
                      pc::FarAddr{pc::BiosKeyboard::kHandlerOffset, pc::Vectors::kBiosSegment},
                  "the keyboard handler does not pass bytes on to the BIOS's");
}

std::uint32_t machine_crc(const MachineImage& image) {
  // Each section's result seeds the next, so the order of the sections counts. An empty image
  // gives 0.
  std::uint32_t crc = 0;
  for (const pc::StateSection& section : image) crc = section_crc(section.tag, section.bytes, crc);
  return crc;
}

std::uint32_t machine_crc(const pc::Pc& pc, const zorban::ProgramMemory& memory,
                          MachineImage& devices) {
  // The order here must stay that of capture_machine, or this result would no longer equal the
  // checksum of a captured image.
  std::uint32_t crc = section_crc(kDataSegmentTag, data_segment_bytes(memory), 0);
  crc = section_crc(kBackBufferTag, memory.back_buffer, crc);
  pc::save_machine(pc, devices);
  for (const pc::StateSection& section : devices)
    crc = section_crc(section.tag, section.bytes, crc);
  return crc;
}

std::uint32_t machine_crc(const pc::Pc& pc, const zorban::ProgramMemory& memory) {
  MachineImage devices;
  return machine_crc(pc, memory, devices);
}

}  // namespace host
