#pragma once
// The program of the page's clip worker (site/clip_worker.js, zorban-clip.wasm): a session's
// recording played as the headless host plays it, and each retrace's picture of the screens handed
// to the worker's encoder, as `--video` makes a clip (host/common/screens/clip_picture.h), no faster than
// the encoder takes them. A clip of the last 30 seconds plays the recording twice: once to count
// its retraces, then to paint the last kPastRetraces of them.

namespace host::web {

// Makes the clip the worker was given; the worker is told what went wrong, if anything.
int run_clip_page();

}  // namespace host::web
