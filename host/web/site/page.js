// The page around the program: the two canvases and their layout, the page's controls and
// their settings, the keyboard and pointer input, and the program's messages. The program
// (zorban.js) calls zorbanPage at its poll points; the emscripten runtime reads Module.
"use strict";

const PANE_GAP = 16;
// The on-screen keys' column or row, as page.css lays them out.
const TOUCH_KEYS_BREADTH = 122;
const SETTINGS = { phosphor: "zorban.phosphor", placement: "zorban.placement" };
const EVENT = { keyDown: 0, keyUp: 1, pointer: 2, focusLost: 3, pointerLost: 4, saveSnapshot: 5,
                loadSnapshot: 6, escapeLeavesFullscreen: 7 };
const STAGE = document.getElementById("stage");
const SCREENS = document.getElementById("screens");
const CANVASES = [document.getElementById("game"), document.getElementById("text")];
// Where the program writes the session's input as it comes (host/web/page_host.h), where it
// finds a snapshot chosen to load (host/web/page_shelf.h), and a link's recording.
const RECORDING_FILE = "/zorban-recording.txt";
const CHOSEN_SNAPSHOT = "/chosen.snap";
// The page's snapshots in the browser's storage: one record a snapshot, numbered by the store
// itself, so that no two saves share a number (version 1's store was numbered by the page).
const SNAPSHOT_DB = "zorban";
const SNAPSHOT_DB_VERSION = 2;
const SNAPSHOT_STORE = "kept";
const FIRST_SNAPSHOT_STORE = "snapshots";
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

const sources = CANVASES.map(() => document.createElement("canvas"));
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
// What the page takes at most (the program says, host/web/page.h).
let limits = { snapshotBytes: 0, linkBytes: 0 };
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
  // The picture (RGBA bytes, w x h) enlarged by whole multiples to stepW x stepH, at least the
  // pane's size in device pixels; the browser then shrinks it into the pane.
  present(screen, bytes, w, h, stepW, stepH) {
    stopLoading();
    const source = sources[screen];
    if (source.width !== w || source.height !== h) {
      source.width = w;
      source.height = h;
    }
    const pixels = new Uint8ClampedArray(bytes.buffer, bytes.byteOffset, bytes.length);
    source.getContext("2d").putImageData(new ImageData(pixels, w, h), 0, 0);
    const canvas = CANVASES[screen];
    if (canvas.width !== stepW || canvas.height !== stepH) {
      canvas.width = stepW;
      canvas.height = stepH;
    }
    const context = canvas.getContext("2d");
    context.imageSmoothingEnabled = false;
    context.drawImage(source, 0, 0, stepW, stepH);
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
  setRecordingEnd(step) {
    recordingEnd = step;
  },
  chosenFileName() {
    return chosenName;
  },
  // Keeps a snapshot's bytes under the store's next number: its name, or an Error saying why
  // the browser did not keep it.
  async keepSnapshot(bytes) {
    try {
      const store = await snapshotStore("readwrite");
      // What the picker shows of it: the game screen now on view and the mode.
      const thumbnail = sources[0].width ? sources[0].toDataURL() : "";
      const mode = document.title.startsWith("zorban: edit") ? "edit" : "play";
      const record = { bytes, saved: Date.now(), thumbnail, mode };
      const number = await requested(store.add(record));
      const name = "snapshot-" + String(number).padStart(4, "0") + ".snap";
      store.put({ ...record, number, name });
      await new Promise((done, fail) => {
        store.transaction.oncomplete = done;
        store.transaction.onerror = () => fail(store.transaction.error);
      });
      unsaved = false;
      return name;
    } catch (error) {
      return new Error("the browser did not keep it: " + error.message);
    }
  },
  // The newest kept snapshot that is a whole record ({number, name, bytes, saved}), or null.
  async newestSnapshot() {
    return (await keptSnapshots()).find(record => !recordFault(record)) || null;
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
      zorbanPage.message("zorban: the link cannot be read: " + error.message);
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
    const fault = recordFault(record);
    const step = fault ? null : snapshotStep(record.bytes);
    const picture = document.createElement("img");
    picture.alt = "";
    if (record.thumbnail) picture.src = record.thumbnail;
    const text = document.createElement("span");
    text.textContent = fault ? "snapshot " + record.number + " - damaged, cannot be loaded: " + fault
      : record.name + " - " + new Date(record.saved).toLocaleString() + " - " +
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

// What is wrong with a kept record, or "" for one of the shape the page keeps, within the
// size of a snapshot file.
function recordFault(record) {
  if (!record || !(record.bytes instanceof Uint8Array) || typeof record.name !== "string" ||
      typeof record.saved !== "number" || typeof record.thumbnail !== "string" ||
      typeof record.mode !== "string") {
    return "not a record of a snapshot";
  }
  if (record.bytes.length > limits.snapshotBytes) {
    return "larger than " + megabytes(limits.snapshotBytes);
  }
  return "";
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
  const open = indexedDB.open(SNAPSHOT_DB, SNAPSHOT_DB_VERSION);
  open.onupgradeneeded = () => {
    const db = open.result;
    const kept = db.createObjectStore(SNAPSHOT_STORE, { keyPath: "number", autoIncrement: true });
    if (!db.objectStoreNames.contains(FIRST_SNAPSHOT_STORE)) return;
    // The first store's records, oldest first, numbered anew, their names kept.
    const first = open.transaction.objectStore(FIRST_SNAPSHOT_STORE);
    first.openCursor().onsuccess = event => {
      const cursor = event.target.result;
      if (!cursor) return db.deleteObjectStore(FIRST_SNAPSHOT_STORE);
      const { number, ...record } = cursor.value;
      kept.add(record);
      cursor.continue();
    };
  };
  const db = await requested(open);
  return db.transaction(SNAPSHOT_STORE, mode).objectStore(SNAPSHOT_STORE);
}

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
        if (document.fullscreenElement) pending.push({ kind: EVENT.escapeLeavesFullscreen });
      });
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

// A link's recording; throws an Error saying what is wrong with the link.
async function inflate(encoded) {
  let binary;
  try {
    binary = atob(encoded.replace(/-/g, "+").replace(/_/g, "/"));
  } catch (error) {
    throw new Error("it is not base64url after " + LINK_PREFIX);
  }
  const bytes = Uint8Array.from(binary, c => c.charCodeAt(0));
  const stream = new Blob([bytes]).stream().pipeThrough(new DecompressionStream("deflate-raw"));
  let text;
  try {
    text = await zorbanPage.readAtMost(stream, limits.linkBytes);
  } catch (error) {
    throw new Error("its recording is not whole DEFLATE data");
  }
  if (!text) throw new Error("its recording is larger than " + megabytes(limits.linkBytes));
  return new TextDecoder().decode(text);
}

function megabytes(bytes) {
  return Math.floor(bytes / 2 ** 20) + " MB";
}

// The session's recording in the page's address, and that address on the clipboard.
async function copyLink() {
  const text = recordingText();
  if (text === null) return;
  if (new Blob([text]).size > limits.linkBytes) {
    zorbanPage.message("zorban: no link: the recording is larger than a link carries (" +
                       megabytes(limits.linkBytes) + "); Save recording keeps it");
    return;
  }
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
  if (file.size > limits.snapshotBytes) {
    zorbanPage.message("zorban: snapshot refused, the session goes on: " + file.name +
                       ": larger than " + megabytes(limits.snapshotBytes));
    input.value = "";
    return;
  }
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

function keyEvent(event, kind) {
  return { kind, code: event.code, ctrl: event.ctrlKey, alt: event.altKey, shift: event.shiftKey,
           repeat: event.repeat };
}

function takeKey(event, kind) {
  const picking = !document.getElementById("picker").hidden;
  // A key let go reaches the program wherever the focus is, so none stays held.
  if (kind === EVENT.keyUp && (picking || !gameHasFocus())) {
    if (gameKeys.has(event.code)) pending.push(keyEvent(event, kind));
    return;
  }
  if (picking) {
    takePickerKey(event);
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
  pending.push(keyEvent(event, kind));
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
    });
  }
  document.getElementById("fullscreen").addEventListener("click", toggleFullscreen);
  for (const id of ["save-recording", "ended-save-recording"]) {
    document.getElementById(id).addEventListener("click", saveRecording);
  }
  document.getElementById("copy-link").addEventListener("click", copyLink);
  document.getElementById("save-snapshot").addEventListener("click", () => {
    pending.push({ kind: EVENT.saveSnapshot });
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
