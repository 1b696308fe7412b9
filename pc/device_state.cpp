/*
 * Writes and reads the byte format of saved device states. Wider values are built from the
 * narrower calls, and every read goes through get_span(), so its one bounds check covers them all.
 */
#include "pc/device_state.h"

#include <algorithm>
#include <cstdio>

namespace pc {

// The low byte goes first: 1234h becomes 34h, 12h.
void StateWriter::put16(u16 value) {
  put8(u8(value));
  put8(u8(value >> 8));
}

void StateWriter::put32(u32 value) {
  put16(u16(value));
  put16(u16(value >> 16));
}

void StateWriter::put_bytes(std::span<const u8> bytes) {
  bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

// The text must be at most 65535 bytes long for its length to fit.
void StateWriter::put_string(const std::string& text) {
  put16(u16(text.size()));
  put_bytes({reinterpret_cast<const u8*>(text.data()), text.size()});
}

std::span<const u8> StateReader::get_span(std::size_t count) {
  // position_ never passes the end, so the subtraction cannot wrap, whereas position_ + count
  // could for a huge count.
  if (count > bytes_.size() - position_) throw DeviceStateError("too short");
  std::span<const u8> part = bytes_.subspan(position_, count);
  position_ += count;
  return part;
}

u8 StateReader::get8() {
  return get_span(1)[0];
}

u16 StateReader::get16() {
  std::span<const u8> b = get_span(2);
  return u16(b[0] | (b[1] << 8));
}

u32 StateReader::get32() {
  // The low half is read in its own statement because the operands of | have no fixed order of
  // evaluation.
  u32 low = get16();
  return low | (u32(get16()) << 16);
}

void StateReader::get_bytes(std::span<u8> out) {
  std::span<const u8> in = get_span(out.size());
  std::copy(in.begin(), in.end(), out.begin());
}

std::string StateReader::get_string() {
  std::span<const u8> b = get_span(get16());
  return {b.begin(), b.end()};
}

u32 StateReader::get_count(std::size_t item_bytes) {
  u32 count = get32();
  // Dividing avoids the overflow that count * item_bytes could have. With 10 bytes left and items
  // of 4, at most 2 are accepted; item_bytes must not be 0.
  if (count > (bytes_.size() - position_) / item_bytes) throw DeviceStateError("too short");
  return count;
}

void StateReader::expect_end() const {
  if (position_ != bytes_.size()) {
    throw DeviceStateError("too long, " + std::to_string(bytes_.size() - position_) +
                           " bytes left over");
  }
}

void check_state(bool condition, const char* what) {
  if (!condition) throw DeviceStateError(what);
}

std::string quoted_state_text(std::string_view text) {
  constexpr std::size_t kMostBytes = 80;
  std::string out = "'";
  for (char c : text.substr(0, kMostBytes)) {
    // char may be signed, which would make bytes from 80h up negative in the comparisons and the
    // hex output.
    auto byte = static_cast<unsigned char>(c);
    if (byte < 0x20 || byte >= 0x7F || c == '\'' || c == '\\') {
      char hex[5];
      std::snprintf(hex, sizeof hex, "\\x%02X", byte);
      out += hex;
    } else {
      out += c;
    }
  }
  return out + (text.size() > kMostBytes ? "'..." : "'");
}

}  // namespace pc
