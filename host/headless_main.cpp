// zorban-headless: the headless host alone, so tests and tools start without the window's
// libraries. Its command line is that of `zorban --headless`; `--headless` itself is optional.

#include "host/headless/headless_command.h"

int main(int argc, char** argv) {
  return host::headless_command(argc, argv);
}
