/*
 * Turns an SDL physical key and its direction into the bytes of scan-code set 1. Pause and Print
 * Screen are answered first with fixed sequences, since an E0h flag and a single make code cannot
 * describe them. Other keys are searched for in a constant table, and the code found goes to
 * key_bytes together with the direction. A key found in neither place gives an empty vector.
 * Nothing is remembered between calls, so a press and its release are translated independently of
 * each other.
 */
#include "host/sdl/scan_codes.h"

#include <SDL_scancode.h>

#include <array>

#include "host/common/key_code.h"

namespace host::sdl {

namespace {

// Pairs a key with its code, an E0h flag and a make byte. Both parts are needed to tell keys
// apart: Return is {false, 1Ch} and keypad Enter {true, 1Ch}. Break codes have no column, because
// the release is derived from the same row.
struct Row {
  // The search key. It has to be unique in the table, because the lookup stops at the first match
  // and a second row for the same key would never be reached.
  SDL_Scancode key;
  // May repeat, unlike the key: BACKSLASH and NONUSHASH both carry 2Bh. The table therefore cannot
  // be turned round to find the one SDL key for a code.
  KeyCode code;
};

// clang-format off
// key                            {E0h,  make}
constexpr std::array kRows = {
  Row{SDL_SCANCODE_ESCAPE,         {false, 0x01}},
  Row{SDL_SCANCODE_1,              {false, 0x02}},
  Row{SDL_SCANCODE_2,              {false, 0x03}},
  Row{SDL_SCANCODE_3,              {false, 0x04}},
  Row{SDL_SCANCODE_4,              {false, 0x05}},
  Row{SDL_SCANCODE_5,              {false, 0x06}},
  Row{SDL_SCANCODE_6,              {false, 0x07}},
  Row{SDL_SCANCODE_7,              {false, 0x08}},
  Row{SDL_SCANCODE_8,              {false, 0x09}},
  Row{SDL_SCANCODE_9,              {false, 0x0A}},
  Row{SDL_SCANCODE_0,              {false, 0x0B}},
  Row{SDL_SCANCODE_MINUS,          {false, 0x0C}},
  Row{SDL_SCANCODE_EQUALS,         {false, 0x0D}},
  Row{SDL_SCANCODE_BACKSPACE,      {false, 0x0E}},
  Row{SDL_SCANCODE_TAB,            {false, 0x0F}},
  Row{SDL_SCANCODE_Q,              {false, 0x10}},
  Row{SDL_SCANCODE_W,              {false, 0x11}},
  Row{SDL_SCANCODE_E,              {false, 0x12}},
  Row{SDL_SCANCODE_R,              {false, 0x13}},
  Row{SDL_SCANCODE_T,              {false, 0x14}},
  Row{SDL_SCANCODE_Y,              {false, 0x15}},
  Row{SDL_SCANCODE_U,              {false, 0x16}},
  Row{SDL_SCANCODE_I,              {false, 0x17}},
  Row{SDL_SCANCODE_O,              {false, 0x18}},
  Row{SDL_SCANCODE_P,              {false, 0x19}},
  Row{SDL_SCANCODE_LEFTBRACKET,    {false, 0x1A}},
  Row{SDL_SCANCODE_RIGHTBRACKET,   {false, 0x1B}},
  Row{SDL_SCANCODE_RETURN,         {false, 0x1C}},
  Row{SDL_SCANCODE_LCTRL,          {false, 0x1D}},
  Row{SDL_SCANCODE_A,              {false, 0x1E}},
  Row{SDL_SCANCODE_S,              {false, 0x1F}},
  Row{SDL_SCANCODE_D,              {false, 0x20}},
  Row{SDL_SCANCODE_F,              {false, 0x21}},
  Row{SDL_SCANCODE_G,              {false, 0x22}},
  Row{SDL_SCANCODE_H,              {false, 0x23}},
  Row{SDL_SCANCODE_J,              {false, 0x24}},
  Row{SDL_SCANCODE_K,              {false, 0x25}},
  Row{SDL_SCANCODE_L,              {false, 0x26}},
  Row{SDL_SCANCODE_SEMICOLON,      {false, 0x27}},
  Row{SDL_SCANCODE_APOSTROPHE,     {false, 0x28}},
  Row{SDL_SCANCODE_GRAVE,          {false, 0x29}},
  Row{SDL_SCANCODE_LSHIFT,         {false, 0x2A}},
  Row{SDL_SCANCODE_BACKSLASH,      {false, 0x2B}},
  Row{SDL_SCANCODE_NONUSHASH,      {false, 0x2B}},  // the ISO key left of Enter
  Row{SDL_SCANCODE_Z,              {false, 0x2C}},
  Row{SDL_SCANCODE_X,              {false, 0x2D}},
  Row{SDL_SCANCODE_C,              {false, 0x2E}},
  Row{SDL_SCANCODE_V,              {false, 0x2F}},
  Row{SDL_SCANCODE_B,              {false, 0x30}},
  Row{SDL_SCANCODE_N,              {false, 0x31}},
  Row{SDL_SCANCODE_M,              {false, 0x32}},
  Row{SDL_SCANCODE_COMMA,          {false, 0x33}},
  Row{SDL_SCANCODE_PERIOD,         {false, 0x34}},
  Row{SDL_SCANCODE_SLASH,          {false, 0x35}},
  Row{SDL_SCANCODE_RSHIFT,         {false, 0x36}},
  Row{SDL_SCANCODE_KP_MULTIPLY,    {false, 0x37}},
  Row{SDL_SCANCODE_LALT,           {false, 0x38}},
  Row{SDL_SCANCODE_SPACE,          {false, 0x39}},
  Row{SDL_SCANCODE_CAPSLOCK,       {false, 0x3A}},
  Row{SDL_SCANCODE_F1,             {false, 0x3B}},
  Row{SDL_SCANCODE_F2,             {false, 0x3C}},
  Row{SDL_SCANCODE_F3,             {false, 0x3D}},
  Row{SDL_SCANCODE_F4,             {false, 0x3E}},
  Row{SDL_SCANCODE_F5,             {false, 0x3F}},
  Row{SDL_SCANCODE_F6,             {false, 0x40}},
  Row{SDL_SCANCODE_F7,             {false, 0x41}},
  Row{SDL_SCANCODE_F8,             {false, 0x42}},
  Row{SDL_SCANCODE_F9,             {false, 0x43}},
  Row{SDL_SCANCODE_F10,            {false, 0x44}},
  Row{SDL_SCANCODE_NUMLOCKCLEAR,   {false, 0x45}},
  Row{SDL_SCANCODE_SCROLLLOCK,     {false, 0x46}},
  Row{SDL_SCANCODE_KP_7,           {false, 0x47}},
  Row{SDL_SCANCODE_KP_8,           {false, 0x48}},
  Row{SDL_SCANCODE_KP_9,           {false, 0x49}},
  Row{SDL_SCANCODE_KP_MINUS,       {false, 0x4A}},
  Row{SDL_SCANCODE_KP_4,           {false, 0x4B}},
  Row{SDL_SCANCODE_KP_5,           {false, 0x4C}},
  Row{SDL_SCANCODE_KP_6,           {false, 0x4D}},
  Row{SDL_SCANCODE_KP_PLUS,        {false, 0x4E}},
  Row{SDL_SCANCODE_KP_1,           {false, 0x4F}},
  Row{SDL_SCANCODE_KP_2,           {false, 0x50}},
  Row{SDL_SCANCODE_KP_3,           {false, 0x51}},
  Row{SDL_SCANCODE_KP_0,           {false, 0x52}},
  Row{SDL_SCANCODE_KP_PERIOD,      {false, 0x53}},
  Row{SDL_SCANCODE_SYSREQ,         {false, 0x54}},
  Row{SDL_SCANCODE_NONUSBACKSLASH, {false, 0x56}},
  Row{SDL_SCANCODE_F11,            {false, 0x57}},
  Row{SDL_SCANCODE_F12,            {false, 0x58}},
  Row{SDL_SCANCODE_KP_EQUALS,      {false, 0x59}},
  Row{SDL_SCANCODE_INTERNATIONAL2, {false, 0x70}},  // katakana/hiragana
  Row{SDL_SCANCODE_INTERNATIONAL1, {false, 0x73}},  // ro
  Row{SDL_SCANCODE_INTERNATIONAL4, {false, 0x79}},  // henkan
  Row{SDL_SCANCODE_INTERNATIONAL5, {false, 0x7B}},  // muhenkan
  Row{SDL_SCANCODE_INTERNATIONAL3, {false, 0x7D}},  // yen
  Row{SDL_SCANCODE_KP_ENTER,       {true,  0x1C}},
  Row{SDL_SCANCODE_RCTRL,          {true,  0x1D}},
  Row{SDL_SCANCODE_MUTE,           {true,  0x20}},
  Row{SDL_SCANCODE_VOLUMEDOWN,     {true,  0x2E}},
  Row{SDL_SCANCODE_VOLUMEUP,       {true,  0x30}},
  Row{SDL_SCANCODE_KP_DIVIDE,      {true,  0x35}},
  Row{SDL_SCANCODE_RALT,           {true,  0x38}},
  Row{SDL_SCANCODE_HOME,           {true,  0x47}},
  Row{SDL_SCANCODE_UP,             {true,  0x48}},
  Row{SDL_SCANCODE_PAGEUP,         {true,  0x49}},
  Row{SDL_SCANCODE_LEFT,           {true,  0x4B}},
  Row{SDL_SCANCODE_RIGHT,          {true,  0x4D}},
  Row{SDL_SCANCODE_END,            {true,  0x4F}},
  Row{SDL_SCANCODE_DOWN,           {true,  0x50}},
  Row{SDL_SCANCODE_PAGEDOWN,       {true,  0x51}},
  Row{SDL_SCANCODE_INSERT,         {true,  0x52}},
  Row{SDL_SCANCODE_DELETE,         {true,  0x53}},
  Row{SDL_SCANCODE_LGUI,           {true,  0x5B}},
  Row{SDL_SCANCODE_RGUI,           {true,  0x5C}},
  Row{SDL_SCANCODE_APPLICATION,    {true,  0x5D}},
  Row{SDL_SCANCODE_POWER,          {true,  0x5E}},
};
// The array's size is deduced from its rows, so a row lost or added by accident stops the build
// here, and a deliberate change must update the number too. It is a count and no more: a wrong
// code or a key listed twice still compiles.
static_assert(kRows.size() == 115);
// clang-format on

}  // namespace

std::vector<std::uint8_t> scan_bytes(int sdl_scancode, bool down) {
  // Pause has no row in the table, so without this branch it would fall through to the empty
  // result.
  if (sdl_scancode == SDL_SCANCODE_PAUSE) {
    // The press has already sent the break codes, so the release has nothing left to send.
    if (!down) return {};
    // Make and break in one burst. E1h 1Dh 45h is the press; the second half repeats it with the
    // top bit set, 1Dh + 80h = 9Dh and 45h + 80h = C5h.
    return {0xE1, 0x1D, 0x45, 0xE1, 0x9D, 0xC5};
  }
  // Two prefixed codes go out for this one key, more than a row can hold.
  if (sdl_scancode == SDL_SCANCODE_PRINTSCREEN) {
    if (down) return {0xE0, 0x2A, 0xE0, 0x37};
    // The release undoes the press in the opposite order: first 37h + 80h = B7h, then 2Ah + 80h =
    // AAh, so the code that went down first comes up last.
    return {0xE0, 0xB7, 0xE0, 0xAA};
  }
  for (const Row& row : kRows) {
    // The flag is inverted because key_bytes is told whether the key is released, not whether it
    // is down.
    if (row.key == sdl_scancode) return key_bytes(row.code, !down);
  }
  // An unlisted key is no error; the caller gets no bytes for its press and none for its release.
  return {};
}

}  // namespace host::sdl
