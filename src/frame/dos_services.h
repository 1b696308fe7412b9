#pragma once
// The DOS services of the program frame: process end, direct console input, flush of the
// typed-character buffer.

#include <optional>

#include "src/frame/word.h"

namespace zorban {

// Ends the process (DOS 4Ch); never returns.
[[noreturn]] void dos_exit(u8 code);
// One typed character if one waits (DOS 06h with FFh); never waits. An extended key comes as
// 0, then its scan code on the next call.
std::optional<u8> dos_console_input();
// Discards every typed character not yet read (DOS 0Ch with FFh: no input function follows).
void dos_flush();

}  // namespace zorban
