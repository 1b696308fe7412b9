// The page around the program: the two canvases and their layout, the page's controls and
// their settings, the keyboard and pointer input, and the program's messages. The program
// (zorban.js) calls zorbanPage at its poll points; the emscripten runtime reads Module.
"use strict";

const PANE_GAP = 16;
// The on-screen keys' column or row, as page.css lays them out.
const TOUCH_KEYS_BREADTH = 122;
const SETTINGS = { phosphor: "zorban.phosphor", placement: "zorban.placement" };
const EVENT = { keyDown: 0, keyUp: 1, pointer: 2, focusLost: 3, pointerLost: 4, saveSnapshot: 5,
                loadSnapshot: 6 };
const STAGE = document.getElementById("stage");
const SCREENS = document.getElementById("screens");
const CANVASES = [document.getElementById("game"), document.getElementById("text")];
// Where the program writes the session's input as it comes (host/web/page_host.h), where it
// finds a snapshot chosen to load (host/web/page_shelf.h), and a link's recording.
const RECORDING_FILE = "/zorban-recording.txt";
const CHOSEN_SNAPSHOT = "/chosen.snap";
// The page's snapshots in the browser's storage: one record a snapshot, by its number.
const SNAPSHOT_DB = "zorban";
const SNAPSHOT_STORE = "snapshots";
const LINK_PREFIX = "#r=";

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
// side or one below the other, whichever makes them larger, unless the user chose; the
// on-screen keys, where shown, take a column between them or a row below the game screen.
function layOut() {
  const placement = document.getElementById("placement").value;
  const panes = placement === "off" ? 1 : 2;
  const keys = document.getElementById("touch-keys").hidden ? 0 : TOUCH_KEYS_BREADTH + PANE_GAP;
  const width = SCREENS.clientWidth;
  const height = SCREENS.clientHeight;
  const gaps = PANE_GAP * (panes - 1) + keys;
  const beside = Math.min((width - gaps) / panes, height * 4 / 3);
  const below = Math.min(width, (height - gaps) / panes * 4 / 3);
  const arrangement = placement === "beside" || placement === "below" ? placement
    : beside >= below ? "beside" : "below";
  const paneWidth = Math.max(1, Math.floor(arrangement === "beside" ? beside : below));
  SCREENS.classList.toggle("below", arrangement === "below");
  CANVASES[1].hidden = placement === "off";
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
// The step at which a replay of the recording so far ends (the program says), whether there is
// input since the session was last saved, the name of the snapshot file chosen, and whether
// the user asked to go back after the end.
let recordingEnd = 0;
let unsaved = false;
let chosenName = "";
let goBack = false;
// Turns of no time for the program: a message the page posts to itself comes back at once,
// where a timer would be held back.
const turns = new MessageChannel();
const turnsWaiting = [];
turns.port1.onmessage = () => turnsWaiting.shift()();

function stopLoading() {
  document.getElementById("loading").hidden = true;
}

const zorbanPage = {
  // The next input event for the program, or undefined.
  nextEvent() {
    return pending.shift();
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
  ended() {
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
  setRecordingEnd(step) {
    recordingEnd = step;
  },
  chosenFileName() {
    return chosenName;
  },
  // Keeps a snapshot's bytes under the next number; its name, or null when the browser keeps
  // nothing for the page.
  async keepSnapshot(bytes) {
    try {
      const newest = await zorbanPage.newestSnapshot();
      const number = newest ? newest.number + 1 : 1;
      const name = "snapshot-" + String(number).padStart(4, "0") + ".snap";
      const store = await snapshotStore("readwrite");
      // What the picker shows of it: the game screen now on view and the mode.
      const thumbnail = pageScreens.pictureURL(0);
      const mode = document.title.startsWith("zorban: edit") ? "edit" : "play";
      store.put({ number, name, bytes, saved: Date.now(), thumbnail, mode });
      await new Promise((done, fail) => {
        store.transaction.oncomplete = done;
        store.transaction.onerror = () => fail(store.transaction.error);
      });
      unsaved = false;
      return name;
    } catch (error) {
      zorbanPage.message("zorban: the browser did not keep the snapshot: " + error);
      return null;
    }
  },
  // The newest kept snapshot ({number, name, bytes, saved}), or null.
  async newestSnapshot() {
    try {
      const cursor = await requested((await snapshotStore("readonly")).openCursor(null, "prev"));
      return cursor ? cursor.value : null;
    } catch (error) {
      return null;
    }
  },
  download(bytes, name, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type }));
    link.download = name;
    link.click();
    URL.revokeObjectURL(link.href);
    unsaved = false;
  },
  // The recording a link carries (#r=), or "" when the address has none or it cannot be read.
  async linkRecording() {
    if (!location.hash.startsWith(LINK_PREFIX)) return "";
    try {
      return await inflate(location.hash.slice(LINK_PREFIX.length));
    } catch (error) {
      zorbanPage.message("zorban: the link's recording cannot be read: " + error);
      return "";
    }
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

// zlib's CRC-32, as the snapshot's last four bytes hold it for the bytes before them.
const CRC_TABLE = Array.from({ length: 256 }, (_, n) => {
  let c = n;
  for (let k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
  return c >>> 0;
});

function crc32(bytes) {
  let c = 0xFFFFFFFF;
  for (const byte of bytes) c = CRC_TABLE[(c ^ byte) & 0xFF] ^ (c >>> 8);
  return (c ^ 0xFFFFFFFF) >>> 0;
}

// A kept snapshot's step, or null when its bytes are not a whole snapshot (docs/SNAPSHOTS.md).
function snapshotStep(bytes) {
  const view = new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
  const magic = String.fromCharCode(...bytes.subarray(0, 8));
  if (bytes.length < 24 || magic !== "ZORBSNAP" || view.getUint32(10, true) !== bytes.length ||
      view.getUint32(bytes.length - 4, true) !== crc32(bytes.subarray(0, bytes.length - 4))) {
    return null;
  }
  const at = 14 + 2 + view.getUint16(14, true);
  return at + 4 <= bytes.length ? view.getUint32(at, true) : null;
}

// Ctrl+F3 in the page: the kept snapshots to choose from, newest first; a damaged one is
// marked and cannot be chosen.
async function openPicker() {
  const list = document.getElementById("picker-list");
  list.replaceChildren();
  const kept = await keptSnapshots();
  if (!kept.length) {
    pending.push({ kind: EVENT.keyDown, code: "F3", ctrl: true });
    pending.push({ kind: EVENT.keyUp, code: "F3", ctrl: true });
    return;
  }
  for (const record of kept) {
    const item = document.createElement("li");
    const step = snapshotStep(record.bytes);
    const picture = document.createElement("img");
    picture.alt = "";
    if (record.thumbnail) picture.src = record.thumbnail;
    const text = document.createElement("span");
    text.textContent = record.name + " - " + new Date(record.saved).toLocaleString() + " - " +
        (step === null ? "damaged, cannot be loaded" : "step " + step + ", " + record.mode);
    item.append(picture, text);
    item.classList.toggle("damaged", step === null);
    item.addEventListener("click", () => choosePicked(item, record));
    item.record = record;
    list.append(item);
  }
  pick(list.querySelector("li:not(.damaged)"));
  document.getElementById("picker").hidden = false;
}

async function keptSnapshots() {
  try {
    const all = await requested((await snapshotStore("readonly")).getAll());
    return all.reverse();
  } catch (error) {
    return [];
  }
}

function pick(item) {
  for (const other of document.querySelectorAll("#picker li")) other.classList.remove("chosen");
  if (item) item.classList.add("chosen");
}

function choosePicked(item, record) {
  if (item.classList.contains("damaged")) return;
  closePicker();
  loadChosen(record.bytes, record.name);
}

// Hands the program a snapshot to load, where host/web/page_shelf.h finds it.
function loadChosen(bytes, name) {
  Module.FS.writeFile(CHOSEN_SNAPSHOT, bytes);
  chosenName = name;
  pending.push({ kind: EVENT.loadSnapshot });
}

function closePicker() {
  document.getElementById("picker").hidden = true;
  CANVASES[0].focus();
}

// The picker's keys: Up and Down move over the snapshots that can be chosen.
function takePickerKey(event) {
  const items = [...document.querySelectorAll("#picker li:not(.damaged)")];
  const at = items.indexOf(document.querySelector("#picker li.chosen"));
  if (event.code === "ArrowDown" || event.code === "ArrowUp") {
    const next = items[at + (event.code === "ArrowDown" ? 1 : -1)];
    if (next) pick(next);
  } else if (event.code === "Enter" && at >= 0) {
    choosePicked(items[at], items[at].record);
  } else if (event.code === "Escape") {
    closePicker();
  }
  event.preventDefault();
}

function requested(request) {
  return new Promise((done, fail) => {
    request.onsuccess = () => done(request.result);
    request.onerror = () => fail(request.error);
  });
}

async function snapshotStore(mode) {
  const open = indexedDB.open(SNAPSHOT_DB, 1);
  open.onupgradeneeded = () => open.result.createObjectStore(SNAPSHOT_STORE, { keyPath: "number" });
  const db = await requested(open);
  return db.transaction(SNAPSHOT_STORE, mode).objectStore(SNAPSHOT_STORE);
}

function toggleFullscreen() {
  if (document.fullscreenElement) {
    document.exitFullscreen();
  } else if (STAGE.requestFullscreen) {
    STAGE.requestFullscreen().catch(() => {});
  }
}

// The recording so far, with the step its replay ends at; replayed with
// `zorban --headless --script zorban-recording.txt`, it ends where the page's session stands.
function recordingText() {
  try {
    return Module.FS.readFile(RECORDING_FILE, { encoding: "utf8" }) +
           "# end: step " + recordingEnd + "\n";
  } catch (error) {
    zorbanPage.message("zorban: no recording yet");
    return null;
  }
}

function saveRecording() {
  const text = recordingText();
  if (text !== null) zorbanPage.download(text, "zorban-recording.txt", "text/plain");
}

// Base64url without padding of raw DEFLATE, both ways.
async function deflate(text) {
  const stream = new Blob([text]).stream().pipeThrough(new CompressionStream("deflate-raw"));
  const bytes = new Uint8Array(await new Response(stream).arrayBuffer());
  let binary = "";
  for (const byte of bytes) binary += String.fromCharCode(byte);
  return btoa(binary).replace(/\+/g, "-").replace(/\//g, "_").replace(/=+$/, "");
}

async function inflate(encoded) {
  const binary = atob(encoded.replace(/-/g, "+").replace(/_/g, "/"));
  const bytes = Uint8Array.from(binary, c => c.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  return await new Response(stream).text();
}

// The session's recording in the page's address, and that address on the clipboard.
async function copyLink() {
  const text = recordingText();
  if (text === null) return;
  history.replaceState(null, "", location.pathname + location.search + LINK_PREFIX +
                       await deflate(text));
  unsaved = false;
  try {
    await navigator.clipboard.writeText(location.href);
    zorbanPage.message("zorban: the link to this session is in the address and on the clipboard");
  } catch (error) {
    zorbanPage.message("zorban: the link to this session is in the address");
  }
}

function chooseSnapshot(input) {
  const file = input.files[0];
  if (!file) return;
  file.arrayBuffer().then(bytes => {
    loadChosen(new Uint8Array(bytes), file.name);
    input.value = "";
  });
}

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

function takeKey(event, kind) {
  if (!document.getElementById("picker").hidden) {
    if (kind === EVENT.keyDown) takePickerKey(event);
    return;
  }
  if (!gameHasFocus()) return;
  if (event.code === "F3" && event.ctrlKey && !event.shiftKey) {
    event.preventDefault();
    if (kind === EVENT.keyDown && !event.repeat) openPicker();
    return;
  }
  const hostKey = isHostKey(event);
  if (!hostKey && !gameKeys.has(event.code)) return;
  // The host's keys and the keys the program reads stay with the page; every other key, and
  // shortcuts with Ctrl or Meta, do what the browser makes of them too (the program never sees
  // a key pressed with Ctrl).
  const read = readKeys.has(event.code) && !event.ctrlKey && !event.metaKey;
  if (hostKey || read) event.preventDefault();
  pending.push({ kind, code: event.code, ctrl: event.ctrlKey, alt: event.altKey,
                 shift: event.shiftKey, repeat: event.repeat });
  unsaved = true;
}

const BUTTON_BITS = { 0: 1, 2: 2 };

function takePointer(event, pressed, released) {
  const canvas = CANVASES[0];
  const box = canvas.getBoundingClientRect();
  const ratio = window.devicePixelRatio || 1;
  pending.push({
    kind: EVENT.pointer,
    x: (event.clientX - box.left) * ratio,
    y: (event.clientY - box.top) * ratio,
    width: Math.round(box.width * ratio),
    height: Math.round(box.height * ratio),
    pressed,
    released,
  });
}

function loseFocus() {
  pending.push({ kind: EVENT.focusLost });
}

// The browser took the pointer away (a touch that became a pan, a lost capture): every button
// goes up.
function losePointer() {
  pending.push({ kind: EVENT.pointerLost });
}

function setUp() {
  const phosphor = document.getElementById("phosphor");
  const placement = document.getElementById("placement");
  phosphor.value = loadSetting(SETTINGS.phosphor, "0");
  placement.value = loadSetting(SETTINGS.placement, "auto");
  if (!phosphor.value) phosphor.value = "0";
  if (!placement.value) placement.value = "auto";
  for (const [control, name] of [[phosphor, SETTINGS.phosphor], [placement, SETTINGS.placement]]) {
    control.addEventListener("change", () => {
      saveSetting(name, control.value);
      layOut();
      CANVASES[0].focus();
    });
  }
  document.getElementById("fullscreen").addEventListener("click", () => {
    toggleFullscreen();
    CANVASES[0].focus();
  });
  for (const id of ["save-recording", "ended-save-recording"]) {
    document.getElementById(id).addEventListener("click", saveRecording);
  }
  document.getElementById("copy-link").addEventListener("click", () => {
    copyLink();
    CANVASES[0].focus();
  });
  document.getElementById("save-snapshot").addEventListener("click", () => {
    pending.push({ kind: EVENT.saveSnapshot });
    unsaved = false;
    CANVASES[0].focus();
  });
  const load = document.getElementById("load-snapshot");
  load.addEventListener("change", () => {
    chooseSnapshot(load);
    CANVASES[0].focus();
  });
  document.getElementById("go-back").addEventListener("click", () => { goBack = true; });
  document.getElementById("restart").addEventListener("click", () => location.reload());
  window.addEventListener("beforeunload", event => {
    if (!unsaved) return;
    event.preventDefault();
    event.returnValue = "";
  });

  document.addEventListener("keydown", event => takeKey(event, EVENT.keyDown));
  document.addEventListener("keyup", event => takeKey(event, EVENT.keyUp));
  window.addEventListener("blur", loseFocus);
  CANVASES[0].addEventListener("blur", loseFocus);
  document.addEventListener("visibilitychange", () => {
    if (document.hidden) loseFocus();
  });

  const game = CANVASES[0];
  game.addEventListener("pointermove", event => takePointer(event, 0, 0));
  game.addEventListener("pointerdown", event => {
    game.setPointerCapture(event.pointerId);
    game.focus();
    takePointer(event, BUTTON_BITS[event.button] || 0, 0);
    unsaved = true;
  });
  game.addEventListener("pointerup", event => takePointer(event, 0, BUTTON_BITS[event.button] || 0));
  game.addEventListener("pointercancel", losePointer);
  game.addEventListener("lostpointercapture", losePointer);
  game.addEventListener("contextmenu", event => event.preventDefault());
  // A press anywhere around the screens gives the game the focus back.
  SCREENS.addEventListener("pointerdown", event => {
    if (event.target !== game) game.focus();
  });

  // The screens' space changes with the window, and with what comes and goes around it (the
  // strip, the on-screen keys).
  new ResizeObserver(layOut).observe(SCREENS);
  document.addEventListener("fullscreenchange", layOut);
  layOut();
  game.focus();
}

setUp();

var Module = {
  print: line => zorbanPage.message(line),
  printErr: line => zorbanPage.message(line),
  // The program cannot run (a browser that cannot compile it) or stopped short.
  onAbort: reason => zorbanPage.failed("zorban error: the program stopped: " + reason),
};
