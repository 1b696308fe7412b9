// The clip worker: its own copy of the program (zorban-clip.js, host/web/clip/clip_page.h)
// plays the session's recording and hands it each retrace's picture, which the browser's encoder
// (WebCodecs) encodes and a muxer puts into an MP4 or WebM file; the file goes back to the
// page (site/clips.js). A frame's time is its retrace's, 70.086 a second, never the clock's.
"use strict";

importScripts("mp4-muxer.js", "webm-muxer.js");

const RETRACES_PER_THOUSAND_SECONDS = 70086;
// A key frame every two seconds, where a player can seek to.
const KEY_FRAME_RETRACES = 140;
// Frames handed to the encoder and not yet encoded, at most.
const ENCODER_QUEUE = 4;
// Bits a second for the default 1600 x 1200 frame (near the size of the headless host's clips),
// scaled by a frame's pixels.
const BITRATE_1600_BY_1200 = 16e6;

const given = new Promise(resolve => { self.onmessage = event => resolve(event.data); });
let job;
let muxer;
let encoder;
let failure = null;
let failed;
const failedSoon = new Promise(resolve => { failed = resolve; });
// The picture of the last frames handed over, and how many frames have been encoded.
let picture = null;
let frames = 0;

// A retrace's time in microseconds, as VideoFrame counts it, to the nearest of the container's
// ticks: WebM's are milliseconds, which its muxer would otherwise cut short.
function retraceTime(retrace) {
  const tick = job.format.container === "webm" ? 1000 : 1;
  return Math.round(retrace * 1e9 / RETRACES_PER_THOUSAND_SECONDS / tick) * tick;
}

function fail(message) {
  if (failure !== null) return;
  failure = message;
  failed();
  postMessage({ type: "failed", message });
}

function makeMuxer(format) {
  const video = { width: format.width, height: format.height };
  if (format.container === "mp4") {
    // Timed in units of a thousandth of a retrace's second (the track's timescale): each
    // frame's duration is exactly 1000 of them.
    return new Mp4Muxer.Muxer({
      target: new Mp4Muxer.ArrayBufferTarget(),
      video: { ...video, codec: "avc", frameRate: RETRACES_PER_THOUSAND_SECONDS },
      fastStart: "in-memory",
    });
  }
  return new WebMMuxer.Muxer({
    target: new WebMMuxer.ArrayBufferTarget(),
    video: { ...video, codec: format.codec === "vp8" ? "V_VP8" : "V_VP9",
             frameRate: RETRACES_PER_THOUSAND_SECONDS / 1000 },
  });
}

function writeFiles(files) {
  for (const [path, bytes] of Object.entries(files)) {
    Module.FS.mkdirTree(path.slice(0, path.lastIndexOf("/")) || "/");
    Module.FS.writeFile(path, bytes);
  }
}

self.zorbanClip = {
  // The job: the recording, the snapshot it starts from (or none), the data folder's files, the
  // format the page chose and whether only the last 30 seconds are wanted.
  async job() {
    job = await given;
    writeFiles({ "/clip-recording.txt": new TextEncoder().encode(job.recording),
                 ...(job.snapshot ? { "/clip-start.snap": job.snapshot } : {}),
                 ...job.files });
    muxer = makeMuxer(job.format);
    encoder = new VideoEncoder({
      output: (chunk, metadata) => muxer.addVideoChunk(chunk, metadata),
      error: error => fail("the encoder failed: " + error.message),
    });
    encoder.configure({ codec: job.format.codec, width: job.format.width,
                        height: job.format.height, framerate: RETRACES_PER_THOUSAND_SECONDS / 1000,
                        bitrate: BITRATE_1600_BY_1200 * job.format.width * job.format.height /
                                 (1600 * 1200),
                        ...(job.format.container === "mp4" ? { avc: { format: "avc" } } : {}) });
    return { width: job.format.width, height: job.format.height, snapshot: job.snapshot !== null,
             last: job.last };
  },
  // `count` frames of the picture given (BGRX bytes), or of the last one when none is.
  async frames(pixels, count) {
    if (failure !== null) return false;
    if (pixels) {
      if (picture) picture.close();
      picture = new VideoFrame(pixels, { format: "BGRX", codedWidth: job.format.width,
                                         codedHeight: job.format.height, timestamp: 0 });
    }
    for (let i = 0; i < count; ++i) {
      const timestamp = retraceTime(frames);
      const frame = new VideoFrame(picture, { timestamp,
                                              duration: retraceTime(frames + 1) - timestamp });
      encoder.encode(frame, { keyFrame: frames % KEY_FRAME_RETRACES === 0 });
      frame.close();
      ++frames;
      while (encoder.encodeQueueSize > ENCODER_QUEUE && failure === null) {
        await Promise.race([failedSoon, new Promise(resume =>
          encoder.addEventListener("dequeue", resume, { once: true }))]);
      }
    }
    return failure === null;
  },
  progress(pass, passes, percent) {
    postMessage({ type: "progress", percent: ((pass - 1) * 100 + percent) / passes });
  },
  async finish() {
    try {
      await encoder.flush();
    } catch (error) {
      fail("the encoder failed: " + error.message);
    }
    if (failure !== null) return;
    muxer.finalize();
    const bytes = muxer.target.buffer;
    postMessage({ type: "done", bytes, frames, format: job.format }, [bytes]);
  },
  failed: fail,
};

var Module = {
  print: line => postMessage({ type: "message", line }),
  printErr: line => postMessage({ type: "message", line }),
  onAbort: reason => fail("the program stopped: " + reason),
};

importScripts("zorban-clip.js");
