#pragma once
// A device's saved state: a flat run of little-endian fields, written and read back in the
// same order by the device's own save and load. A reader refuses to run past its bytes and
// a load checks every value before it changes anything, so a bad state is a DeviceStateError
// and leaves the device as it was.

#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "pc/types.h"

namespace pc {

struct DeviceStateError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

class StateWriter {
 public:
  StateWriter() = default;
  // Writes into the buffer's room, from its start: a state saved again and again reuses it.
  explicit StateWriter(std::vector<u8> reused) : bytes_(std::move(reused)) { bytes_.clear(); }
  void put8(u8 value) { bytes_.push_back(value); }
  void put16(u16 value);
  void put32(u32 value);
  void put_bytes(std::span<const u8> bytes);
  void put_string(const std::string& text);  // a 16-bit length, then the bytes
  const std::vector<u8>& bytes() const { return bytes_; }
  std::vector<u8> take() { return std::move(bytes_); }

 private:
  std::vector<u8> bytes_;
};

class StateReader {
 public:
  explicit StateReader(std::span<const u8> bytes) : bytes_(bytes) {}
  u8 get8();
  u16 get16();
  u32 get32();
  void get_bytes(std::span<u8> out);
  std::span<const u8> get_span(std::size_t count);
  std::string get_string();
  // A count of items that follow, each at least item_bytes long; a count that the bytes left
  // cannot hold is refused before anything is made for it.
  u32 get_count(std::size_t item_bytes);
  // Throws unless every byte has been read.
  void expect_end() const;

 private:
  std::span<const u8> bytes_;
  std::size_t position_ = 0;
};

// Throws DeviceStateError with the message unless the condition holds.
void check_state(bool condition, const char* what);

// Text read from a saved state (a tag, a file's name) in quotes, for a message: bytes outside
// printable ASCII, and quotes, as \xNN; cut after 80 bytes.
std::string quoted_state_text(std::string_view text);

}  // namespace pc
