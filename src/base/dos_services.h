#pragma once
// The DOS services of the program frame: process end, direct console input, flush of the
// typed-character buffer, and the interrupt vectors.

#include <optional>

#include "pc/regs.h"
#include "src/base/word.h"

namespace zorban {

// Ends the process (DOS 4Ch); never returns.
[[noreturn]] void dos_exit(u8 code);
// One typed character if one waits (DOS 06h with FFh); never waits. An extended key comes as
// 0, then its scan code on the next call.
std::optional<u8> dos_console_input();
// Discards every typed character not yet read (DOS 0Ch with FFh: no input function follows).
void dos_flush();
// The handler at an interrupt vector (DOS 35h) and its replacement (DOS 25h).
pc::FarAddr dos_get_vector(u8 vector);
void dos_set_vector(u8 vector, pc::FarAddr handler);

}  // namespace zorban
