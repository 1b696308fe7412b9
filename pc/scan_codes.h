#pragma once
// Scan-code set 1, as the keyboard controller delivers it at port 60h.
//   A key's press sends its make code (bit 7 clear), its release the make code with bit 7 set.
//   The grey keys of the enhanced keyboard send E0h, then the make or break code of the key
//   they copy (grey Up is E0h 48h, keypad 8 is 48h), and the keys it added send E0h with a
//   code of their own. Pause sends E1h and two bytes, twice.
// Names are the keys' own; the keypad's digit keys are named after their cursor function.

#include "pc/types.h"

namespace pc::scan {

inline constexpr u8 kBreakBit = 0x80;
inline constexpr u8 kGreyPrefix = 0xE0;
inline constexpr u8 kPausePrefix = 0xE1;

// clang-format off
inline constexpr u8 kEscape         = 0x01;
inline constexpr u8 k1              = 0x02;
inline constexpr u8 k2              = 0x03;
inline constexpr u8 k3              = 0x04;
inline constexpr u8 k4              = 0x05;
inline constexpr u8 k5              = 0x06;
inline constexpr u8 k6              = 0x07;
inline constexpr u8 k7              = 0x08;
inline constexpr u8 k8              = 0x09;
inline constexpr u8 k9              = 0x0A;
inline constexpr u8 k0              = 0x0B;
inline constexpr u8 kMinus          = 0x0C;
inline constexpr u8 kEquals         = 0x0D;
inline constexpr u8 kBackspace      = 0x0E;
inline constexpr u8 kTab            = 0x0F;
inline constexpr u8 kQ              = 0x10;
inline constexpr u8 kW              = 0x11;
inline constexpr u8 kE              = 0x12;
inline constexpr u8 kR              = 0x13;
inline constexpr u8 kT              = 0x14;
inline constexpr u8 kY              = 0x15;
inline constexpr u8 kU              = 0x16;
inline constexpr u8 kI              = 0x17;
inline constexpr u8 kO              = 0x18;
inline constexpr u8 kP              = 0x19;
inline constexpr u8 kLeftBracket    = 0x1A;
inline constexpr u8 kRightBracket   = 0x1B;
inline constexpr u8 kEnter          = 0x1C;
inline constexpr u8 kCtrl           = 0x1D;
inline constexpr u8 kA              = 0x1E;
inline constexpr u8 kS              = 0x1F;
inline constexpr u8 kD              = 0x20;
inline constexpr u8 kF              = 0x21;
inline constexpr u8 kG              = 0x22;
inline constexpr u8 kH              = 0x23;
inline constexpr u8 kJ              = 0x24;
inline constexpr u8 kK              = 0x25;
inline constexpr u8 kL              = 0x26;
inline constexpr u8 kSemicolon      = 0x27;
inline constexpr u8 kApostrophe     = 0x28;
inline constexpr u8 kGrave          = 0x29;
inline constexpr u8 kLeftShift      = 0x2A;
inline constexpr u8 kBackslash      = 0x2B;
inline constexpr u8 kZ              = 0x2C;
inline constexpr u8 kX              = 0x2D;
inline constexpr u8 kC              = 0x2E;
inline constexpr u8 kV              = 0x2F;
inline constexpr u8 kB              = 0x30;
inline constexpr u8 kN              = 0x31;
inline constexpr u8 kM              = 0x32;
inline constexpr u8 kComma          = 0x33;
inline constexpr u8 kPeriod         = 0x34;
inline constexpr u8 kSlash          = 0x35;
inline constexpr u8 kRightShift     = 0x36;
inline constexpr u8 kKeypadMultiply = 0x37;
inline constexpr u8 kAlt            = 0x38;
inline constexpr u8 kSpace          = 0x39;
inline constexpr u8 kCapsLock       = 0x3A;
inline constexpr u8 kF1             = 0x3B;
inline constexpr u8 kF2             = 0x3C;
inline constexpr u8 kF3             = 0x3D;
inline constexpr u8 kF4             = 0x3E;
inline constexpr u8 kF5             = 0x3F;
inline constexpr u8 kF6             = 0x40;
inline constexpr u8 kF7             = 0x41;
inline constexpr u8 kF8             = 0x42;
inline constexpr u8 kF9             = 0x43;
inline constexpr u8 kF10            = 0x44;
inline constexpr u8 kNumLock        = 0x45;
inline constexpr u8 kScrollLock     = 0x46;
inline constexpr u8 kHome           = 0x47;  // keypad 7
inline constexpr u8 kUp             = 0x48;  // keypad 8
inline constexpr u8 kPageUp         = 0x49;  // keypad 9
inline constexpr u8 kKeypadMinus    = 0x4A;
inline constexpr u8 kLeft           = 0x4B;  // keypad 4
inline constexpr u8 kKeypadCentre   = 0x4C;  // keypad 5
inline constexpr u8 kRight          = 0x4D;  // keypad 6
inline constexpr u8 kKeypadPlus     = 0x4E;
inline constexpr u8 kEnd            = 0x4F;  // keypad 1
inline constexpr u8 kDown           = 0x50;  // keypad 2
inline constexpr u8 kPageDown       = 0x51;  // keypad 3
inline constexpr u8 kInsert         = 0x52;  // keypad 0
inline constexpr u8 kDelete         = 0x53;  // keypad .
inline constexpr u8 kSysReq         = 0x54;
inline constexpr u8 kExtraBackslash = 0x56;  // the 102nd key, left of Z
inline constexpr u8 kF11            = 0x57;
inline constexpr u8 kF12            = 0x58;
inline constexpr u8 kKeypadEquals   = 0x59;
inline constexpr u8 kKana           = 0x70;
inline constexpr u8 kRo             = 0x73;
inline constexpr u8 kHenkan         = 0x79;
inline constexpr u8 kMuhenkan       = 0x7B;
inline constexpr u8 kYen            = 0x7D;

// Codes of the keys the enhanced keyboard added, sent after E0h only.
inline constexpr u8 kMute           = 0x20;
inline constexpr u8 kPrintScreen    = 0x37;
inline constexpr u8 kVolumeDown     = 0x2E;
inline constexpr u8 kVolumeUp       = 0x30;
inline constexpr u8 kLeftGui        = 0x5B;
inline constexpr u8 kRightGui       = 0x5C;
inline constexpr u8 kApplication    = 0x5D;
inline constexpr u8 kPower          = 0x5E;
// clang-format on

}  // namespace pc::scan
