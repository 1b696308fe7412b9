#pragma once
// The keyboard and timer interrupt handlers. key_handler keeps key_table (1 while a key is
// held) and passes every byte on to the previous handler, so typed characters still reach the
// BIOS buffer; clk_handler ends the program while Escape is held. Escape ends the program
// from either handler.

#include "pc/regs.h"
#include "pc/scan_codes.h"
#include "src/base/word.h"

namespace zorban {

void InitInts();
void RemoveInts();
// The vectors InitInts sets, which every poll point of a run finds in place.
pc::FarAddr installed_key_handler();
pc::FarAddr installed_clk_handler();
// Interrupt 9.
void key_handler(pc::Regs& r);
// Interrupt 8.
void clk_handler(pc::Regs& r);

}  // namespace zorban
