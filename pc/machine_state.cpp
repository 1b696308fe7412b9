/*
 * Saves and loads the machine by walking one table of devices, so both directions share the same
 * tags and order. Each row pairs a tag with a save and a load function: the processor's flag has
 * its own pair, and the other devices get theirs from templates over a member of Pc. A separate
 * check tells whether a machine could take a key at a poll point.
 */
#include "pc/machine_state.h"

#include <iterator>
#include <string>

#include "pc/device_state.h"

namespace pc {

namespace {

struct Device {
  const char* tag;
  void (*save)(const Pc&, StateWriter&);
  void (*load)(Pc&, StateReader&);
};

void save_cpu(const Pc& pc, StateWriter& out) {
  out.put8(pc.interrupt_flag());
}

void load_cpu(Pc& pc, StateReader& in) {
  u8 flag = in.get8();
  check_state(flag < 2, "an interrupt flag that is neither 0 nor 1");
  flag ? pc.sti() : pc.cli();
}

template <auto member>
void save_device(const Pc& pc, StateWriter& out) {
  (pc.*member).save(out);
}

template <auto member>
void load_device(Pc& pc, StateReader& in) {
  (pc.*member).load(in);
}

// The member is a template argument, so each row holds plain function pointers with no captured
// state.
template <auto member>
constexpr Device device(const char* tag) {
  return {tag, save_device<member>, load_device<member>};
}

// clang-format off
constexpr Device kDevices[] = {
  {"CPU ", save_cpu, load_cpu},
  device<&Pc::vga>("VGA "),
  device<&Pc::vesa>("VESA"),
  device<&Pc::dac>("DAC "),
  device<&Pc::text>("TEXT"),
  device<&Pc::keyboard>("KBC "),
  device<&Pc::bios_keyboard>("BKBD"),
  device<&Pc::timer>("TIMR"),
  device<&Pc::pic>("PIC "),
  device<&Pc::vectors>("VECT"),
  device<&Pc::mouse>("MOUS"),
  device<&Pc::dos>("DOS "),
};
// clang-format on
static_assert(std::size(kDevices) == 12);

}  // namespace

std::vector<StateSection> save_machine(const Pc& pc) {
  std::vector<StateSection> sections;
  save_machine(pc, sections);
  return sections;
}

void save_machine(const Pc& pc, std::vector<StateSection>& sections) {
  // A first call makes empty sections; later calls find the same count and keep their byte
  // buffers.
  sections.resize(std::size(kDevices));
  for (std::size_t i = 0; i < std::size(kDevices); ++i) {
    StateWriter out(std::move(sections[i].bytes));
    kDevices[i].save(pc, out);
    sections[i] = {kDevices[i].tag, out.take()};
  }
}

void load_machine(Pc& pc, std::span<const StateSection> sections) {
  for (std::size_t i = 0; i < std::size(kDevices); ++i) {
    const Device& d = kDevices[i];
    // Tested before the index below, so a list that ends early is reported by the tag it lacks.
    if (i == sections.size()) {
      throw DeviceStateError("section '" + std::string(d.tag) + "' is missing");
    }
    if (sections[i].tag != d.tag) {
      throw DeviceStateError("section " + quoted_state_text(sections[i].tag) + " where '" + d.tag +
                             "' belongs");
    }
    try {
      StateReader in(sections[i].bytes);
      d.load(pc, in);
      // Leftover bytes are noticed only here, when this device has already taken its new state;
      // the catch adds the tag to this error too.
      in.expect_end();
    } catch (const DeviceStateError& e) {
      throw DeviceStateError("section '" + std::string(d.tag) + "': " + e.what());
    }
  }
  if (sections.size() > std::size(kDevices)) {
    throw DeviceStateError("an unknown section " +
                           quoted_state_text(sections[std::size(kDevices)].tag));
  }
}

void check_takes_keys(const Pc& pc) {
  check_state(pc.interrupt_flag(), "the interrupt flag is clear at a poll point");
  // Bit 1 of the mask is IRQ 1, the keyboard's line.
  check_state((pc.pic.mask() & 0x02) == 0, "the keyboard's line is masked at a poll point");
  check_state(pc.pic.in_service() == 0, "a line is in service at a poll point");
}

}  // namespace pc
