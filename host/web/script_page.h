#pragma once
// The page's test interface, `?script=URL&steps=N` (or a link's recording with `?steps=N`),
// from a fresh start or from the snapshot of `&state=URL`: the headless script, run unpaced
// to poll point N with the headless host's steps, as `zorban --headless --load-state FILE
// --script S --steps N` does. At the end the title is the frame CRC line ("zorban step N
// crc32 XXXXXXXX").

#include "host/web/page_start.h"

namespace host::web {

int run_script_page(PageStart start);

}  // namespace host::web
