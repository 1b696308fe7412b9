// Game pads in the page (the Gamepad API): every pad of the standard mapping, read together
// whenever the program looks at its input, as the window reads SDL's game controllers. What
// each button does is the hosts' one table (host/common/input/pad_mapping.h).
"use strict";

// The standard mapping's buttons, in the order of the hosts' PadButton: A, B, Start, then the
// d-pad's up, down, left and right.
const PAD_BUTTONS = [0, 1, 9, 12, 13, 14, 15];

zorbanPage.pads = () => {
  const state = { buttons: 0, leftX: 0, names: [] };
  for (const pad of navigator.getGamepads ? navigator.getGamepads() : []) {
    // A pad of no known layout could be anything: it is left out.
    if (!pad || !pad.connected || pad.mapping !== "standard") continue;
    state.names.push(pad.id);
    PAD_BUTTONS.forEach((index, bit) => {
      if (pad.buttons[index] && pad.buttons[index].pressed) state.buttons |= 1 << bit;
    });
    const x = pad.axes[0] || 0;
    if (Math.abs(x) > Math.abs(state.leftX)) state.leftX = x;
  }
  return state;
};
