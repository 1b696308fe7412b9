// The on-screen keys of a touch screen: each key of #touch-keys sends the key its data-code
// names (data-key is the key's name in a script), held while any finger is on it, several
// keys at once; the pads show the keys of the program's mode (the program says which). The
// actions' buttons give the host's actions (data-action, as host/web/page.h's
// kPageHostActions names them) as a finger leaves them; the menu button opens the page's
// controls, and the typing key the phone's own keyboard, whose characters reach the program
// as the keys that type them. They show on a screen whose main pointer is a finger, and on
// any screen once it is touched.
"use strict";

const TOUCH_KEYS = document.getElementById("touch-keys");
const TYPING = document.getElementById("typing");
// Each character the program reads, with the key that types it: { code, shift }.
let typedKeys = new Map();
// The keys of the phone's keyboard that type no character, as the program's keys.
const TYPING_KEYS = { Enter: "Enter", Backspace: "Backspace", Tab: "Tab", Escape: "Escape" };

zorbanPage.setEditMode = edit => {
  const mode = edit ? "edit" : "play";
  if (TOUCH_KEYS.dataset.mode === mode) return;
  TOUCH_KEYS.dataset.mode = mode;
  layOut();
};

// "97:KeyA:0 65:KeyA:1 ...": host/web/page_keys.h's typed_key_codes.
zorbanPage.setTypedKeys = text => {
  typedKeys = new Map(text.split(" ").map(entry => {
    const [character, code, shift] = entry.split(":");
    return [String.fromCharCode(Number(character)), { code, shift: shift === "1" }];
  }));
};

function showTouchKeys() {
  if (!TOUCH_KEYS.hidden) return;
  TOUCH_KEYS.hidden = false;
  layOut();
}

function tapKey(code) {
  pending.push({ kind: "keyDown", code }, { kind: "keyUp", code });
}

function typeCharacter(character) {
  const key = typedKeys.get(character);
  if (!key) {
    zorbanPage.message("the program reads no '" + character + "': not typed");
    return;
  }
  if (key.shift) pending.push({ kind: "keyDown", code: "ShiftRight" });
  tapKey(key.code);
  if (key.shift) pending.push({ kind: "keyUp", code: "ShiftRight" });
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

// A button that acts as the finger leaves it over the button (a finger slid off does
// nothing): the browser lets a page go full screen only then.
function setUpTouchButton(button, act) {
  button.addEventListener("pointerdown", event => {
    event.preventDefault();
    button.setPointerCapture(event.pointerId);
    button.classList.add("held");
  });
  button.addEventListener("pointerup", event => {
    button.classList.remove("held");
    const box = button.getBoundingClientRect();
    if (event.clientX >= box.left && event.clientX < box.right && event.clientY >= box.top &&
        event.clientY < box.bottom && document.getElementById("ended").hidden) {
      act();
    }
  });
  button.addEventListener("pointercancel", () => button.classList.remove("held"));
  button.addEventListener("contextmenu", event => event.preventDefault());
}

function toggleTyping(key) {
  if (document.activeElement === TYPING) {
    CANVASES[0].focus();
  } else {
    TYPING.focus();
  }
  key.classList.toggle("typing", document.activeElement === TYPING);
}

function setUpTyping(key) {
  setUpTouchButton(key, () => toggleTyping(key));
  TYPING.addEventListener("input", () => {
    for (const character of TYPING.value) typeCharacter(character);
    TYPING.value = "";
  });
  TYPING.addEventListener("keydown", event => {
    const code = TYPING_KEYS[event.key];
    if (!code) return;
    event.preventDefault();
    tapKey(code);
  });
  TYPING.addEventListener("blur", () => key.classList.remove("typing"));
}

function setUpTouch() {
  for (const key of TOUCH_KEYS.querySelectorAll("[data-code]")) setUpTouchKey(key);
  for (const button of TOUCH_KEYS.querySelectorAll("[data-action]")) {
    setUpTouchButton(button, () => pending.push({ kind: "hostAction", code: button.dataset.action }));
  }
  const controls = document.getElementById("controls");
  setUpTouchButton(TOUCH_KEYS.querySelector("[data-page=menu]"),
                   () => controls.classList.toggle("open"));
  setUpTyping(TOUCH_KEYS.querySelector("[data-page=type]"));
  // A touch that might become a scroll makes the browser hold the page's timers until it
  // knows, about 100 ms: on the keys and the screens a touch is never the browser's.
  for (const area of [TOUCH_KEYS, ...CANVASES]) {
    area.addEventListener("touchstart", event => event.preventDefault(), { passive: false });
  }
  if (matchMedia("(pointer: coarse)").matches) showTouchKeys();
  document.addEventListener("pointerdown", event => {
    if (event.pointerType === "touch") showTouchKeys();
  });
  window.addEventListener("resize", layOut);
}

setUpTouch();
