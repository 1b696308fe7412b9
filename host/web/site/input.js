// The keyboard and the pointer over the game screen, as the program's events: keys only while
// the game screen has the focus (a key let go anywhere), the host's keys and the keys the
// program reads kept from the browser, and every key and button let go when the focus goes.
"use strict";

// Keys are the game's only while its screen has the focus and the program runs.
function gameHasFocus() {
  return document.activeElement === CANVASES[0] && document.getElementById("ended").hidden;
}

// A key as the host's keys name it: "Ctrl+F2", "Ctrl+Shift+KeyZ", "Alt+Enter", "Pause".
function hostKeyName(event, shift) {
  const held = event.ctrlKey ? (shift ? "Ctrl+Shift+" : "Ctrl+") : event.altKey ? "Alt+" : "";
  return held + event.code;
}

function isHostKey(event) {
  return hostKeys.has(hostKeyName(event, event.shiftKey)) || hostKeys.has(hostKeyName(event, false));
}

function keyEvent(event, kind) {
  return { kind, code: event.code, ctrl: event.ctrlKey, alt: event.altKey, shift: event.shiftKey,
           repeat: event.repeat };
}

function takeKey(event, kind) {
  // A key let go reaches the program wherever the focus is, so none stays held.
  if (kind === "keyUp" && !gameHasFocus()) {
    if (gameKeys.has(event.code)) pending.push(keyEvent(event, kind));
    return;
  }
  if (!gameHasFocus()) return;
  const hostKey = isHostKey(event);
  if (!hostKey && !gameKeys.has(event.code)) return;
  // The host's keys and the keys the program reads stay with the page; every other key, and
  // shortcuts with Ctrl or Meta, do what the browser makes of them too (the program never sees
  // a key pressed with Ctrl).
  const read = readKeys.has(event.code) && !event.ctrlKey && !event.metaKey;
  if (hostKey || read) event.preventDefault();
  pending.push(keyEvent(event, kind));
}

const BUTTON_BITS = { 0: 1, 2: 2 };

function takePointer(event, pressed, released) {
  const canvas = CANVASES[0];
  const box = canvas.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  pending.push({
    kind: "pointer",
    x: (event.clientX - box.left) * ratio,
    y: (event.clientY - box.top) * ratio,
    width: Math.round(box.width * ratio),
    height: Math.round(box.height * ratio),
    pressed,
    released,
  });
}

function loseFocus() {
  pending.push({ kind: "focusLost" });
}

// The game screen has the focus back, after the window's or a control's, or as an overlay
// closes: the program lets go of what the person no longer holds.
function gainFocus() {
  pending.push({ kind: "focusGained" });
}

// The browser took the pointer away (a touch that became a pan, a lost capture): every button
// goes up.
function losePointer() {
  pending.push({ kind: "pointerLost" });
}

function setUpInput() {
  const game = CANVASES[0];
  document.addEventListener("keydown", event => takeKey(event, "keyDown"));
  document.addEventListener("keyup", event => takeKey(event, "keyUp"));
  window.addEventListener("blur", loseFocus);
  CANVASES[0].addEventListener("blur", loseFocus);
  CANVASES[0].addEventListener("focus", gainFocus);
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) loseFocus();
  });

  game.addEventListener("pointermove", event => takePointer(event, 0, 0));
  game.addEventListener("pointerdown", event => {
    game.setPointerCapture(event.pointerId);
    game.focus();
    takePointer(event, BUTTON_BITS[event.button] || 0, 0);
  });
  game.addEventListener("pointerup", event => takePointer(event, 0, BUTTON_BITS[event.button] || 0));
  game.addEventListener("pointercancel", losePointer);
  game.addEventListener("lostpointercapture", losePointer);
  game.addEventListener("contextmenu", event => event.preventDefault());
  // A press anywhere around the screens gives the game the focus back; the on-screen keys
  // leave it where it is (the phone's keyboard stays up while they are pressed).
  SCREENS.addEventListener("pointerdown", event => {
    if (event.target !== game && !event.target.closest("#touch-keys")) game.focus();
  });
}

setUpInput();
