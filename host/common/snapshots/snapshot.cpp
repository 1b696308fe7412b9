/*
 * Writes a snapshot as one checksummed byte string and reads it back, refusing whatever does not
 * hold together. Decoding goes from the outside in: first the frame of magic, version, length and
 * CRC, then the program identity, then the sections, and last the input, which is checked against
 * the steps read before it. Faults found by the state reader are turned into SnapshotError, and
 * read_snapshot puts the file's name in front. The encoder and decoder must keep the same field
 * order, since the fields carry no names.
 */
#include "host/common/snapshots/snapshot.h"

#include <algorithm>
#include <cstdio>

#include "host/common/files/crc32.h"
#include "host/common/files/quote.h"
#include "host/common/files/read_file.h"
#include "host/common/snapshots/code_digest.h"
#include "host/common/snapshots/program_identity.h"
#include "pc/device_state.h"

namespace host {

namespace {

constexpr char kMagic[8] = {'Z', 'O', 'R', 'B', 'S', 'N', 'A', 'P'};
// Version 3 adds the code digest after the identity; version 2 is read as naming no code.
constexpr std::uint16_t kVersion = 3;
constexpr std::uint16_t kOldestVersion = 2;
// 14 bytes, with the version at offset 8 and the length at offset 10. The encoder and the checks
// use those offsets as plain numbers, so a change here must reach them too.
constexpr std::size_t kFrameBytes = sizeof kMagic + 2 + 4;  // magic, version, length
constexpr std::size_t kCrcBytes = 4;
constexpr const char* kInputTag = "INPT";
// One input record as input_bytes writes it: step 4, kind 1, extended 1, code 1, x 2, y 2, buttons
// 1.
constexpr std::size_t kInputBytes = 12;
// Every host gives a timer tick at least this often while a key wait runs (the window one each
// 55 ms, a key wait's pass taking 1 ms; headless one a step).
constexpr std::uint32_t kMostStepsPerTick = 64;
// The longest key wait a snapshot stands in: over an hour of one key held in the window, at a
// pass a millisecond; headless, the file's size ends a key wait at 1.4 M steps. It bounds the
// replay of a load to a few tens of milliseconds.
constexpr std::uint32_t kMostStepsAfterFrame = 1u << 22;

// Low byte first. The top byte is widened before its shift, because 80h or more shifted by 24 does
// not fit a signed int. The caller must make sure that four bytes are there.
std::uint32_t read32(std::span<const std::uint8_t> bytes, std::size_t at) {
  return std::uint32_t(bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16) |
         std::uint32_t(bytes[at + 3]) << 24;
}

void put_tag(pc::StateWriter& out, const std::string& tag) {
  // No length is written and the decoder takes exactly four characters, so each tag must be four
  // long.
  out.put_bytes({reinterpret_cast<const std::uint8_t*>(tag.data()), tag.size()});
}

std::vector<std::uint8_t> input_bytes(const std::vector<TimedInput>& input) {
  pc::StateWriter out;
  out.put32(std::uint32_t(input.size()));
  for (const TimedInput& t : input) {
    out.put32(t.step);
    out.put8(std::uint8_t(t.action.kind));
    out.put8(t.action.key.extended);
    out.put8(t.action.key.code);
    out.put16(std::uint16_t(t.action.x));
    out.put16(std::uint16_t(t.action.y));
    out.put8(t.action.buttons);
  }
  return out.bytes();
}

void check_tick_spacing(const std::vector<TimedInput>& input, const Snapshot& s) {
  // The subtraction is unsigned and relies on decode_snapshot having refused a frame step after
  // the step.
  std::uint32_t steps = s.step - s.frame_step;
  if (steps > kMostStepsAfterFrame) {
    throw SnapshotError("its step lies " + std::to_string(steps) +
                        " steps after its frame, and a key wait lasts at most " +
                        std::to_string(kMostStepsAfterFrame));
  }
  // The frame's step counts as if it held a tick. From frame step 100 to step 260, ticks at 150
  // and 210 leave gaps of 50, 60 and 50, which pass; without the tick at 150 the first gap is 110
  // and the snapshot is refused.
  std::uint32_t last_tick = s.frame_step;
  auto check_gap = [&](std::uint32_t to) {
    if (to - last_tick > kMostStepsPerTick) {
      throw SnapshotError("its input holds no timer tick from step " + std::to_string(last_tick) +
                          " to step " + std::to_string(to) + ", and every host gives one in " +
                          std::to_string(kMostStepsPerTick) + " steps");
    }
  };
  for (const TimedInput& t : input) {
    if (t.action.kind != InputAction::Kind::tick) continue;
    check_gap(t.step);
    last_tick = t.step;
  }
  // Covers the stretch after the last tick, or the whole span when the input holds no tick.
  check_gap(s.step);
}

std::vector<TimedInput> input_of(std::span<const std::uint8_t> bytes, const Snapshot& s) {
  pc::StateReader in(bytes);
  std::vector<TimedInput> input(in.get_count(kInputBytes));
  std::uint32_t last_step = s.frame_step;
  for (TimedInput& t : input) {
    t.step = in.get32();
    std::uint8_t kind = in.get8();
    std::uint8_t extended = in.get8();
    t.action.key.code = in.get8();
    t.action.x = std::int16_t(in.get16());
    t.action.y = std::int16_t(in.get16());
    t.action.buttons = in.get8();
    // The raw numbers are checked before the kind is cast below, so no value above tick becomes an
    // InputAction::Kind.
    pc::check_state(kind <= std::uint8_t(InputAction::Kind::tick) && extended < 2 &&
                        t.action.key.code < 0x80 && t.action.buttons < 4,
                    "an input action no host gives");
    // Several actions may share a step, but none may lie at the snapshot's own step, because it
    // stands before that step's input. When both steps are equal, only an empty input passes.
    pc::check_state(t.step >= last_step && t.step < s.step,
                    "input out of order or outside the snapshot's steps");
    t.action.kind = InputAction::Kind(kind);
    t.action.key.extended = extended;
    last_step = t.step;
  }
  in.expect_end();
  // Runs after the order is proved, so the unsigned gaps between ticks cannot wrap.
  check_tick_spacing(input, s);
  return input;
}

// The frame's checks, in the order that names the first fault a reader can trust.
void check_frame(std::span<const std::uint8_t> bytes) {
  // Only as many bytes as exist are compared, so a file cut off inside the magic is reported as
  // truncated rather than as foreign. An empty file passes this test and fails the next.
  std::size_t magic_seen = std::min(bytes.size(), sizeof kMagic);
  if (!std::equal(kMagic, kMagic + magic_seen, bytes.begin())) {
    throw SnapshotError("not a zorban snapshot (it does not start with ZORBSNAP)");
  }
  if (bytes.size() < kFrameBytes) {
    throw SnapshotError("truncated: " + std::to_string(bytes.size()) + " bytes");
  }
  std::uint16_t version = std::uint16_t(bytes[8] | bytes[9] << 8);
  if (version < kOldestVersion || version > kVersion) {
    throw SnapshotError("format version " + std::to_string(version) +
                        ", and this build reads versions " + std::to_string(kOldestVersion) +
                        " to " + std::to_string(kVersion));
  }
  // The stored length counts the whole file, from the magic through the CRC.
  std::uint32_t length = read32(bytes, 10);
  if (bytes.size() < length) {
    throw SnapshotError("truncated: " + std::to_string(bytes.size()) + " of its " +
                        std::to_string(length) + " bytes");
  }
  if (bytes.size() > length) {
    throw SnapshotError(std::to_string(bytes.size() - length) + " bytes past its end");
  }
  // The least is 14 + 4 = 18 bytes. Below that, the size of the body taken in decode_snapshot
  // would wrap around.
  if (length < kFrameBytes + kCrcBytes) throw SnapshotError("a length too small for a snapshot");
  std::uint32_t stored = read32(bytes, length - kCrcBytes);
  std::uint32_t computed = crc32(bytes.first(length - kCrcBytes));
  if (stored != computed) {
    throw SnapshotError("damaged: its CRC-32 is " + hex32(stored) + ", its bytes give " +
                        hex32(computed));
  }
}

}  // namespace

std::vector<std::uint8_t> encode_snapshot(const Snapshot& s) {
  pc::StateWriter out;
  out.put_bytes({reinterpret_cast<const std::uint8_t*>(kMagic), sizeof kMagic});
  out.put16(kVersion);
  out.put32(0);  // the length, filled in below
  out.put_string(s.identity);
  out.put_string(s.code);
  out.put32(s.step);
  out.put32(s.frame_step);
  out.put32(s.machine_crc);
  // The count includes the input section, which is written after the machine's and must stay last.
  out.put16(std::uint16_t(s.frame_machine.size() + 1));
  for (const pc::StateSection& section : s.frame_machine) {
    put_tag(out, section.tag);
    out.put32(std::uint32_t(section.bytes.size()));
    out.put_bytes(section.bytes);
  }
  std::vector<std::uint8_t> input = input_bytes(s.input);
  put_tag(out, kInputTag);
  out.put32(std::uint32_t(input.size()));
  out.put_bytes(input);

  std::vector<std::uint8_t> bytes = out.bytes();
  std::uint32_t length = std::uint32_t(bytes.size() + kCrcBytes);
  // The length is patched in before the CRC is taken, because the CRC covers it. A file of 300
  // bytes stores 2C 01 00 00.
  for (int i = 0; i < 4; ++i) bytes[10 + i] = std::uint8_t(length >> (8 * i));
  std::uint32_t crc = crc32(bytes);
  for (int i = 0; i < 4; ++i) bytes.push_back(std::uint8_t(crc >> (8 * i)));
  return bytes;
}

Snapshot decode_snapshot(std::span<const std::uint8_t> bytes) {
  check_frame(bytes);
  Snapshot s;
  // The reader sees only the body, so expect_end below means the end of the sections and not of
  // the file.
  pc::StateReader in(bytes.subspan(kFrameBytes, bytes.size() - kFrameBytes - kCrcBytes));
  try {
    s.identity = in.get_string();
    // Compared before anything further is read, so a file from another build is named as such
    // instead of failing later on some section.
    if (s.identity != program_identity()) {
      throw SnapshotError("made by another build of the program (" + quoted_input(s.identity) +
                          "; this is '" + program_identity() + "')");
    }
    // A version 2 file has no such field; reading one there would take the step's bytes for a
    // string. The code then stays empty.
    if (std::uint16_t(bytes[8] | bytes[9] << 8) >= 3) s.code = in.get_string();
    s.step = in.get32();
    s.frame_step = in.get32();
    s.machine_crc = in.get32();
    if (s.frame_step > s.step) throw SnapshotError("its frame step lies after its step");
    std::uint16_t count = in.get16();
    std::vector<std::uint8_t> input;
    for (std::uint16_t i = 0; i < count; ++i) {
      char tag[4];
      in.get_bytes({reinterpret_cast<std::uint8_t*>(tag), sizeof tag});
      std::span<const std::uint8_t> part = in.get_span(in.get32());
      std::vector<std::uint8_t> body(part.begin(), part.end());
      std::string name(tag, sizeof tag);
      // The last section must be the input. Those before it are kept under whatever tag they bear;
      // the program's two are checked by restore_machine.
      if (i + 1 == count) {
        if (name != kInputTag) {
          throw SnapshotError("section " + quoted_input(name) + " where the input 'INPT' belongs");
        }
        input = std::move(body);
      } else {
        s.frame_machine.push_back({name, std::move(body)});
      }
    }
    if (count == 0) throw SnapshotError("no sections");
    in.expect_end();
    // The input is decoded last because its checks need both steps.
    s.input = input_of(input, s);
  } catch (const pc::DeviceStateError& e) {
    // Only the reader's and check_state's faults are reworded here. A SnapshotError thrown inside
    // the block is no DeviceStateError and passes through with its own message.
    throw SnapshotError(std::string("its sections: ") + e.what());
  }
  return s;
}

std::optional<std::string> other_version(const Snapshot& snapshot) {
  // An empty code never equals the digest's 16 digits, so a version 2 snapshot is always reported.
  if (snapshot.code == code_digest()) return std::nullopt;
  std::string made =
      snapshot.code.empty() ? "it names no code" : "code " + quoted_input(snapshot.code);
  return "made by another version of the program (" + made + "; this is code " + code_digest() +
         ")";
}

Snapshot read_snapshot(const std::string& path) {
  try {
    // The limit goes to the reader, so a file that is too large is refused there and not decoded.
    std::string bytes = read_regular_file(path, kMostSnapshotBytes);
    return decode_snapshot({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
  } catch (const ReadFileError& e) {
    throw SnapshotError(printable_path(path) + ": " + e.what());
  } catch (const SnapshotError& e) {
    throw SnapshotError(printable_path(path) + ": " + e.what());
  }
}

}  // namespace host
