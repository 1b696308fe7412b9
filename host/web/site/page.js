// The page around the program: the two canvases and their layout, the page's controls and
// their settings, and the program's messages. The program
// (zorban.js) calls zorbanPage at its poll points; the emscripten runtime reads Module. The
// recording and links (link.js), the kept snapshots (snapshots.js), the snapshot picker
// (picker.js), the keyboard and pointer (input.js), the on-screen keys (touch.js) and the pads
// (gamepad.js) have files of their own.
"use strict";

const PANE_GAP = 16;
// Between the panes and the on-screen keys of a touch screen, where every pixel counts.
const TOUCH_GAP = 6;
// Below this breadth a touch screen is a phone's: the header folds into a menu, and the text
// screen shows only in edit mode.
const PHONE_BREADTH = 600;
const SETTINGS = { phosphor: "zorban.phosphor", placement: "zorban.placement",
                   arrows: "zorban.arrows" };
const STAGE = document.getElementById("stage");
const SCREENS = document.getElementById("screens");
const CANVASES = [document.getElementById("game"), document.getElementById("text")];

function loadSetting(name, fallback) {
  try {
    return localStorage.getItem(name) ?? fallback;
  } catch (error) {
    return fallback;
  }
}

function saveSetting(name, value) {
  try {
    localStorage.setItem(name, value);
  } catch (error) {
    // Settings only last the page's life where the browser keeps no storage.
  }
}

// The panes, each shaped like a 4:3 monitor, in the space the page leaves for them: side by
// side or one below the other, whichever makes them larger, unless the user chose. On a touch
// screen the keys take the bottom when it stands upright (the panes one below the other at
// the top), and both edges on its side.
function layOut() {
  const placement = document.getElementById("placement").value;
  const keys = document.getElementById("touch-keys");
  const touching = !keys.hidden;
  const upright = touching && innerHeight >= innerWidth;
  const phone = touching && Math.min(innerWidth, innerHeight) < PHONE_BREADTH;
  document.body.classList.toggle("phone", phone);
  document.body.classList.toggle("upright", upright);
  document.body.classList.toggle("sideways", touching && !upright);
  const textShown = placement !== "off" && !(phone && keys.dataset.mode !== "edit");
  const panes = textShown ? 2 : 1;
  const gap = touching ? TOUCH_GAP : PANE_GAP;
  let width = SCREENS.clientWidth;
  let height = SCREENS.clientHeight;
  if (upright) height -= keys.offsetHeight + gap;
  if (touching && !upright) width -= 2 * (keys.querySelector(".pad").offsetWidth + gap);
  const gaps = gap * (panes - 1);
  const beside = Math.min((width - gaps) / panes, height * 4 / 3);
  const below = Math.min(width, (height - gaps) / panes * 4 / 3);
  const arrangement = upright ? "below"
    : placement === "beside" || placement === "below" ? placement
    : beside >= below ? "beside" : "below";
  const paneWidth = Math.max(1, Math.floor(arrangement === "beside" ? beside : below));
  SCREENS.classList.toggle("below", arrangement === "below");
  SCREENS.style.gap = gap + "px";
  CANVASES[1].hidden = !textShown;
  for (const canvas of CANVASES) {
    canvas.style.width = paneWidth + "px";
    canvas.style.height = Math.floor(paneWidth * 3 / 4) + "px";
  }
}

const pageScreens = makePageScreens(CANVASES);
const pending = [];
let gameKeys = new Set();
let readKeys = new Set();
let hostKeys = new Set();
// The lines that end the recording so far (the program says; asked for while it runs, with
// what waits for them), whether there is input since the session was last saved, and whether
// the user asked to go back after the end.
let recordingEnd = "";
const recordingEndWaiting = [];
let unsaved = false;
let goBack = false;
// What the page takes at most (the program says, host/web/page.h).
let limits = { snapshotBytes: 0, linkBytes: 0 };
// Turns of no time for the program: a message the page posts to itself comes back at once,
// where a timer would be held back.
const turns = new MessageChannel();
const turnsWaiting = [];
turns.port1.onmessage = () => turnsWaiting.shift()();

// The file offered to the user as a download.
function offerFile(blob, name) {
  const link = document.createElement("a");
  link.href = URL.createObjectURL(blob);
  link.download = name;
  link.click();
  URL.revokeObjectURL(link.href);
}

function stopLoading() {
  document.getElementById("loading").hidden = true;
}

const zorbanPage = {
  // The next input event for the program becomes zorbanPage.event, its kind and fields named
  // as host/web/page.h's kPageEventKinds and PageEvent; false when there is none.
  takeEvent() {
    zorbanPage.event = pending.shift();
    return zorbanPage.event !== undefined;
  },
  nextTurn(resume) {
    turnsWaiting.push(resume);
    turns.port2.postMessage(0);
  },
  // Resolves once the page's tab is shown.
  shown() {
    return new Promise(resume => {
      const look = () => {
        if (document.hidden) return;
        document.removeEventListener("visibilitychange", look);
        resume();
      };
      document.addEventListener("visibilitychange", look);
      look();
    });
  },
  // A screen's pane in device pixels; 0 x 0 while it is hidden.
  paneSize(screen) {
    const canvas = CANVASES[screen];
    if (canvas.hidden) return [0, 0];
    const box = canvas.getBoundingClientRect();
    const ratio = window.devicePixelRatio || 1;
    return [Math.round(box.width * ratio), Math.round(box.height * ratio)];
  },
  // A picture of w x h palette indices and its palette (bytes red, green, blue, alpha),
  // enlarged by whole multiples to stepW x stepH, at least the pane's size in device pixels;
  // the browser then shrinks it into the pane.
  present(screen, indices, w, h, palette, stepW, stepH) {
    stopLoading();
    pageScreens.present(screen, indices, w, h, palette, stepW, stepH);
  },
  phosphor() {
    return Number(document.getElementById("phosphor").value);
  },
  arrowsHeld() {
    return document.getElementById("arrows").value === "held";
  },
  setGameKeys(codes) {
    gameKeys = new Set(codes);
  },
  setReadKeys(codes) {
    readKeys = new Set(codes);
  },
  setHostKeys(keys) {
    hostKeys = new Set(keys);
  },
  // The run could not start: the title says why.
  failed(title) {
    document.title = title;
    stopLoading();
  },
  // The session has ended: leaving loses nothing.
  ended() {
    unsaved = false;
    stopLoading();
    document.getElementById("ended").hidden = false;
    document.getElementById("go-back").focus();
  },
  // Whether the user chose to go back from the end; asked once.
  takeGoBack() {
    if (!goBack) return false;
    goBack = false;
    document.getElementById("ended").hidden = true;
    CANVASES[0].focus();
    return true;
  },
  setLimits(given) {
    limits = given;
  },
  // The stream's bytes, or null once they pass most.
  async readAtMost(stream, most) {
    const reader = stream.getReader();
    const parts = [];
    let length = 0;
    for (;;) {
      const { done, value } = await reader.read();
      if (done) break;
      length += value.length;
      if (length > most) {
        reader.cancel();
        return null;
      }
      parts.push(value);
    }
    const bytes = new Uint8Array(length);
    let at = 0;
    for (const part of parts) {
      bytes.set(part, at);
      at += part.length;
    }
    return bytes;
  },
  markUnsaved() {
    unsaved = true;
  },
  setRecordingEnd(lines) {
    recordingEnd = lines;
    while (recordingEndWaiting.length) recordingEndWaiting.shift()();
  },
  download(bytes, name, type) {
    offerFile(new Blob([bytes], { type }), name);
    unsaved = false;
  },
  // A picture (RGBA bytes, w x h) offered as a PNG file.
  downloadPicture(bytes, w, h, name) {
    const canvas = document.createElement("canvas");
    canvas.width = w;
    canvas.height = h;
    canvas.getContext("2d").putImageData(new ImageData(new Uint8ClampedArray(bytes.buffer), w, h),
                                         0, 0);
    canvas.toBlob(png => offerFile(png, name), "image/png");
  },
  message(line) {
    document.getElementById("messages").textContent += line + "\n";
  },
  // A line of the status strip (host/common/interactive/status_strip.h), at a percentage of
  // its full brightness.
  setStripLine(index, text, percent) {
    const line = document.getElementById("strip").children[index];
    line.textContent = text;
    line.style.opacity = percent / 100;
    const strip = line.parentElement;
    strip.classList.remove("unused");
    strip.classList.toggle("empty", Array.from(strip.children).every(child => !child.textContent));
  },
};

// In full screen the page takes Escape from the browser (the Keyboard Lock API), so that it
// reaches the program; where the browser cannot, the program is told that Escape leaves full
// screen first.
function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (STAGE.requestFullscreen) {
    STAGE.requestFullscreen()
      .then(() => navigator.keyboard.lock(["Escape"]))
      .catch(() => {
        if (document.fullscreenElement) pending.push({ kind: "escapeLeavesFullscreen" });
      });
  }
}

function megabytes(bytes) {
  return Math.floor(bytes / 2 ** 20) + " MB";
}

function setUp() {
  const phosphor = document.getElementById("phosphor");
  const placement = document.getElementById("placement");
  const arrows = document.getElementById("arrows");
  const settings = [[phosphor, SETTINGS.phosphor, "0"], [placement, SETTINGS.placement, "auto"],
                    [arrows, SETTINGS.arrows, "tapped"]];
  for (const [control, name, fallback] of settings) {
    control.value = loadSetting(name, fallback);
    if (!control.value) control.value = fallback;
    control.addEventListener("change", () => {
      saveSetting(name, control.value);
      layOut();
    });
  }
  document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
  for (const id of ["save-recording", "ended-save-recording"]) {
    document.getElementById(id).addEventListener("click", () => saveRecording());
  }
  document.getElementById("copy-link").addEventListener("click", () => copyLink());
  document.getElementById("save-snapshot").addEventListener("click", () => {
    pending.push({ kind: "saveSnapshot" });
  });
  const load = document.getElementById("load-snapshot");
  load.addEventListener("change", () => chooseSnapshot(load));
  // After a click or a choice on a control the keys are the game's again.
  const controls = document.getElementById("controls");
  controls.addEventListener("click", event => {
    if (event.target.closest("button")) CANVASES[0].focus();
  });
  controls.addEventListener("change", () => CANVASES[0].focus());
  document.getElementById("go-back").addEventListener("click", () => { goBack = true; });
  // A fresh session: the address without a link's recording or the snapshot it started from.
  document.getElementById("restart").addEventListener("click", () => {
    unsaved = false;
    location.assign(location.pathname);
  });
  window.addEventListener("beforeunload", event => {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = "";
  });

  // The screens' space changes with the window, and with what comes and goes around it (the
  // strip, the on-screen keys).
  new ResizeObserver(layOut).observe(SCREENS);
  document.addEventListener("fullscreenchange", layOut);
  layOut();
  CANVASES[0].focus();
}

setUp();

var Module = {
  print: line => zorbanPage.message(line),
  printErr: line => zorbanPage.message(line),
  // The program cannot run (a browser that cannot compile it) or stopped short.
  onAbort: reason => zorbanPage.failed("zorban error: the program stopped: " + reason),
};
