// The on-screen keys of a touch screen: each element of #touch-keys sends the key its
// data-code names (data-key is the key's name in a script), held while any finger is on it,
// several keys at once. They show on a screen whose main pointer is a finger, and on any
// screen once it is touched.
"use strict";

const TOUCH_KEYS = document.getElementById("touch-keys");

function showTouchKeys() {
  if (!TOUCH_KEYS.hidden) return;
  TOUCH_KEYS.hidden = false;
  layOut();
}

function setUpTouchKey(key) {
  const fingers = new Set();
  const lift = event => {
    if (!fingers.delete(event.pointerId) || fingers.size > 0) return;
    key.classList.remove("held");
    pending.push({ kind: "keyUp", code: key.dataset.code });
  };
  key.addEventListener("pointerdown", event => {
    // The game keeps the focus, and no text is selected.
    event.preventDefault();
    if (!document.getElementById("ended").hidden) return;
    key.setPointerCapture(event.pointerId);
    fingers.add(event.pointerId);
    if (fingers.size > 1) return;
    key.classList.add("held");
    pending.push({ kind: "keyDown", code: key.dataset.code });
  });
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
    key.addEventListener(type, lift);
  }
  key.addEventListener("contextmenu", event => event.preventDefault());
}

function setUpTouch() {
  for (const key of TOUCH_KEYS.querySelectorAll("[data-code]")) setUpTouchKey(key);
  // A touch that might become a scroll makes the browser hold the page's timers until it
  // knows, about 100 ms: on the keys and the screens a touch is never the browser's.
  for (const area of [TOUCH_KEYS, ...CANVASES]) {
    area.addEventListener("touchstart", event => event.preventDefault(), { passive: false });
  }
  if (matchMedia("(pointer: coarse)").matches) showTouchKeys();
  document.addEventListener("pointerdown", event => {
    if (event.pointerType === "touch") showTouchKeys();
  });
}

setUpTouch();
