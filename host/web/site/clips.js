// The page's clips: "Save clip" makes a video of the session's last 30 seconds or of all of it
// in a worker (clip_worker.js) that plays the session's recording again, so the session never
// waits for it, and downloads it; a link opened with ?clip=1 is made into a clip of its
// recording. H.264 in MP4 where the browser encodes it, VP9 or VP8 in WebM otherwise, at the
// headless host's size for a clip (1600 x 1200) or, where the encoder cannot take it, smaller.
"use strict";

const CLIP_CODECS = [
  { codec: "avc1.640033", container: "mp4" },
  { codec: "avc1.4d0033", container: "mp4" },
  { codec: "avc1.420033", container: "mp4" },
  { codec: "vp09.00.51.08", container: "webm" },
  { codec: "vp8", container: "webm" },
];
const CLIP_SIZES = [[1600, 1200], [1280, 960], [800, 600]];
const CANNOT_ENCODE = "this browser cannot encode video";
// Where the program keeps the snapshot the session's recording starts from
// (host/web/page_clip.h), and the data folder the program reads.
const RECORDING_START_FILE = "/zorban-recording-start.snap";
const DATA_DIR = "/data";
const CLIP_BUTTON = document.getElementById("save-clip");
const CLIP_LENGTH = document.getElementById("clip-length");

// The clip being made: its percentage so far.
let clipMaking = null;

// The first codec and size the browser's encoder takes, or null.
async function chooseClipFormat() {
  if (typeof VideoEncoder === "undefined" || typeof Worker === "undefined") return null;
  for (const { codec, container } of CLIP_CODECS) {
    for (const [width, height] of CLIP_SIZES) {
      try {
        const { supported } = await VideoEncoder.isConfigSupported(
          { codec, width, height, framerate: 70.086 });
        if (supported) return { codec, container, width, height };
      } catch (error) {
        // A codec string the browser does not know: the next.
      }
    }
  }
  return null;
}

const clipFormat = chooseClipFormat();

// A message for the strip (host/web/page.h's tell and warn events), kept below the page too.
function tellStrip(text) {
  pending.push({ kind: "tell", text });
  zorbanPage.message("zorban: " + text);
}

function warnStrip(text) {
  pending.push({ kind: "warn", text });
  zorbanPage.message("zorban: " + text);
}

// zorban-YYYY-MM-DD-HHMMSS, the local time, as the screenshots are named.
function datedStem(when) {
  const two = n => String(n).padStart(2, "0");
  return "zorban-" + when.getFullYear() + "-" + two(when.getMonth() + 1) + "-" +
    two(when.getDate()) + "-" + two(when.getHours()) + two(when.getMinutes()) +
    two(when.getSeconds());
}

function fileIfThere(path) {
  return Module.FS.analyzePath(path).exists ? Module.FS.readFile(path) : null;
}

function dataFiles() {
  const files = {};
  for (const name of Module.FS.readdir(DATA_DIR)) {
    const path = DATA_DIR + "/" + name;
    if (name !== "." && name !== "..") files[path] = Module.FS.readFile(path);
  }
  return files;
}

function clipProgress(message) {
  const percent = message.percent;
  const tenths = Math.floor(percent / 10);
  if (tenths === Math.floor(clipMaking.percent / 10)) return;
  clipMaking.percent = percent;
  tellStrip("making the clip: " + tenths * 10 + "%");
}

function clipMade(message) {
  const type = message.format.container === "mp4" ? "video/mp4" : "video/webm";
  const name = datedStem(new Date()) + "." + message.format.container;
  offerFile(new Blob([message.bytes], { type }), name);
  tellStrip("clip saved: " + name + " (" + (message.frames / 70.086).toFixed(1) + " s)");
}

// A clip of the session's recording (or the one given): "last" its last 30 seconds, "whole"
// all of it.
async function saveClip(length, recording) {
  const format = await clipFormat;
  if (!format) return warnStrip("no clip: " + CANNOT_ENCODE);
  if (clipMaking) {
    return tellStrip("a clip is being made (" + Math.floor(clipMaking.percent) + "%)");
  }
  const text = recording ?? await recordingText();
  if (text === null) return;
  clipMaking = { percent: 0 };
  tellStrip("making the clip (" + (length === "last" ? "the last 30 s" : "the whole session") +
            "): " + format.width + "x" + format.height + " " + format.container);
  const worker = new Worker("clip_worker.js");
  const over = text => {
    worker.terminate();
    clipMaking = null;
    if (text) warnStrip("no clip: " + text);
  };
  worker.onmessage = event => {
    const message = event.data;
    if (message.type === "progress") clipProgress(message);
    if (message.type === "message") zorbanPage.message(message.line);
    if (message.type === "failed") over(message.message);
    if (message.type === "done") {
      clipMade(message);
      over("");
    }
  };
  worker.onerror = event => over(event.message || "the clip's worker failed");
  worker.postMessage({ recording: text, snapshot: fileIfThere(RECORDING_START_FILE),
                       files: dataFiles(), format, last: length === "last" });
}

zorbanPage.saveClip = length => saveClip(length);

// ?clip=1 with a link: once the program has its files and has started the link's session,
// the link's recording as a clip.
async function clipOfLink() {
  await new Promise(started => {
    const look = () => Module.FS && Module.FS.analyzePath(RECORDING_FILE).exists
      ? started() : setTimeout(look, 100);
    look();
  });
  const recording = await zorbanPage.linkRecording();
  if (!recording) {
    return zorbanPage.message(
      "zorban: ?clip=1 makes a clip of a link's recording (#r=): none here");
  }
  saveClip("whole", recording);
}

async function setUpClips() {
  CLIP_BUTTON.addEventListener("click", () => saveClip(CLIP_LENGTH.value));
  if (!await clipFormat) {
    CLIP_BUTTON.disabled = true;
    CLIP_LENGTH.disabled = true;
    CLIP_BUTTON.textContent = "No clips";
    CLIP_BUTTON.title = CANNOT_ENCODE + " (WebCodecs' VideoEncoder: H.264, VP9 or VP8)";
  }
  if (new URLSearchParams(location.search).get("clip") === "1") clipOfLink();
}

setUpClips();
