#pragma once
// Presentation, step by step as the window host does it each frame: ToScreen (the play window
// into the hidden page and the flip), the colour table (converted only when the DAC changed),
// the shown page through it into 32-bit pixels, and the upload into a streaming texture.

namespace bench {

void register_presentation_benchmarks();

}  // namespace bench
