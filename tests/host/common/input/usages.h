#pragma once
// Keys by their USB HID usage, which is SDL's physical key code: the keys the tests press.

namespace host {

inline constexpr int kP = 0x13;
inline constexpr int kO = 0x12;
inline constexpr int kY = 0x1C;
inline constexpr int kZ = 0x1D;
inline constexpr int kEnter = 0x28;
inline constexpr int kEscape = 0x29;
inline constexpr int kBackspace = 0x2A;
inline constexpr int kF2 = 0x3B;
inline constexpr int kF3 = 0x3C;
inline constexpr int kF5 = 0x3E;
inline constexpr int kF12 = 0x45;
inline constexpr int kPause = 0x48;
inline constexpr int kRight = 0x4F;
inline constexpr int kLeft = 0x50;
inline constexpr int kDown = 0x51;
inline constexpr int kUp = 0x52;
inline constexpr int kLeftCtrl = 0xE0;
inline constexpr int kLeftShift = 0xE1;

}  // namespace host
