// The clip worker's program (host/web/clip/clip_page.h).

#include "host/web/clip/clip_page.h"

int main() {
  return host::web::run_clip_page();
}
