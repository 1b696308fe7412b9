// The session's recording: saved as a file, or carried by a link in the page's address
// (#r=: raw DEFLATE in base64url without padding), and a link's recording read back for the
// program, within what a link carries.
"use strict";

// Where the program writes the session's input as it comes (host/web/page_host.h).
const RECORDING_FILE = "/zorban-recording.txt";
const LINK_PREFIX = "#r=";

// The recording so far, with its end; replayed with
// `zorban --headless --script zorban-recording.txt`, it ends where the page's session stands.
async function recordingText() {
  let text;
  try {
    text = Module.FS.readFile(RECORDING_FILE, { encoding: "utf8" });
  } catch (error) {
    zorbanPage.message("zorban: no recording yet");
    return null;
  }
  // An ended program has given its end; a running one gives it at its next look at events.
  if (document.getElementById("ended").hidden) {
    await new Promise(done => {
      recordingEndWaiting.push(done);
      pending.push({ kind: "recordingEnd" });
    });
  }
  return text + recordingEnd;
}

async function saveRecording() {
  const text = await recordingText();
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

// The session's recording in the page's address, and that address on the clipboard.
async function copyLink() {
  const text = await recordingText();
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

// The recording a link carries (#r=), or "" when the address has none or it cannot be read.
zorbanPage.linkRecording = async () => {
  if (!location.hash.startsWith(LINK_PREFIX)) return "";
  try {
    return await inflate(location.hash.slice(LINK_PREFIX.length));
  } catch (error) {
    zorbanPage.message("zorban: the link cannot be read: " + error.message);
    return "";
  }
};

