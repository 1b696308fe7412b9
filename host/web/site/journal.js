// The page's kept sessions (host/web/page_journal.h): each session's journal kept in the
// browser's storage (IndexedDB) as it goes. The program hands over each new piece of its
// journal at once; the page queues them and writes them in small transactions at the
// browser's next turn, outside the program's frame, and what is left as the page is left. The
// newest KEPT_SESSIONS sessions, in KEPT_BYTES at most, are kept, the oldest dropped first. The
// program reads and checks every journal itself; the kept list lets the user delete sessions
// and snapshots.
"use strict";

const JOURNAL_DB = "zorban-sessions";
const JOURNAL_DB_VERSION = 1;
// A record a session: { started, lastWrite (ms), bytes, snapshot (bytes or null), tail (the
// end lines while the program has ended), thumbnail (RGBA bytes or null) }; its journal is its
// pieces, in the order of their keys.
const SESSIONS = "sessions";
const PIECES = "pieces";
const KEPT_SESSIONS = 20;
const KEPT_BYTES = 200 * 2 ** 20;

const journal = {
  // The session being written (sessionWriting).
  session: null,
  // The open database the journal is written to, once opened (journalConnection).
  db: null,
  // What is still to be written, in order: functions of an open database.
  queue: [],
  writing: false,
  // Why the journal cannot be written ("" while it can), for the program to say once.
  fault: "",
  // The session read at the start for the program to offer, and whether the user chose it to
  // resume.
  newest: null,
  chosen: false,
  // The past sessions the program's picker lists (listPastSessions).
  past: [],
};

// A session being written: its record once it is made, what the program handed over since
// the last write (as one piece), the end lines it gave while its program has ended, the
// picture of its last frame, and whether a write of them is queued.
function sessionWriting() {
  return { record: null, unwritten: "", tail: "", thumbnail: null, queued: false };
}

// The end lines of a session whose page was closed, reloaded or left while its program ran.
const CLOSED_TAIL = "# ended: closed\n";

function openJournal() {
  const open = indexedDB.open(JOURNAL_DB, JOURNAL_DB_VERSION);
  open.onupgradeneeded = () => {
    const db = open.result;
    db.createObjectStore(SESSIONS, { keyPath: "id", autoIncrement: true });
    db.createObjectStore(PIECES, { autoIncrement: true }).createIndex("session", "session");
  };
  return requested(open);
}

function finished(transaction) {
  return new Promise((done, fail) => {
    transaction.oncomplete = done;
    transaction.onabort = () => fail(transaction.error ?? new Error("the write was aborted"));
  });
}

// Runs the queue's writes one after another at the browser's turns; the first that fails
// stops the journal.
function writeQueued() {
  if (journal.writing || !journal.queue.length || journal.fault) return;
  journal.writing = true;
  setTimeout(async () => {
    try {
      const db = await journalConnection();
      while (journal.queue.length) await journal.queue.shift()(db);
    } catch (error) {
      journal.fault = "the browser did not keep it: " + (error?.message ?? error);
      journal.queue.length = 0;
    }
    journal.writing = false;
    writeQueued();
  }, 0);
}

// The connection the journal is written through, kept open so that a write can begin at once
// as the page is left; closed for a newer version of the page to upgrade the database.
async function journalConnection() {
  if (!journal.db) {
    const db = await openJournal();
    db.onversionchange = () => {
      db.close();
      journal.db = null;
    };
    journal.db = db;
  }
  return journal.db;
}

function queueWrite(write) {
  journal.queue.push(write);
  writeQueued();
}

// Every session's record without its journal, the newest first.
async function keptSessions(db) {
  const all = await requested(db.transaction(SESSIONS).objectStore(SESSIONS).getAll());
  return all.reverse();
}

async function dropSession(db, id) {
  const transaction = db.transaction([SESSIONS, PIECES], "readwrite");
  transaction.objectStore(SESSIONS).delete(id);
  const pieces = transaction.objectStore(PIECES);
  pieces.index("session").openKeyCursor(IDBKeyRange.only(id)).onsuccess = event => {
    const cursor = event.target.result;
    if (!cursor) return;
    pieces.delete(cursor.primaryKey);
    cursor.continue();
  };
  await finished(transaction);
}

async function dropOldest(db) {
  let bytes = 0;
  const sessions = await keptSessions(db);
  for (const [index, session] of sessions.entries()) {
    bytes += session.bytes;
    if (index > 0 && (index >= KEPT_SESSIONS || bytes > KEPT_BYTES)) await dropSession(db, session.id);
  }
}

// The session's journal whole: its pieces, then its end lines where it has them.
async function journalText(db, session) {
  const pieces = await requested(db.transaction(PIECES).objectStore(PIECES).index("session")
    .getAll(IDBKeyRange.only(session.id)));
  return pieces.map(piece => piece.text).join("") + session.tail;
}

// A new session's journal, from the snapshot's bytes (null: a fresh start): its record made
// with the first piece handed over (the header), so no record is ever kept without it.
zorbanPage.journalBegin = snapshot => {
  const session = sessionWriting();
  journal.session = session;
  queueWrite(async db => {
    const now = Date.now();
    const text = session.unwritten;
    session.unwritten = "";
    const record = { started: now, lastWrite: now,
                     bytes: (snapshot ? snapshot.length : 0) + text.length, snapshot, tail: "",
                     thumbnail: null, ended: "" };
    const transaction = db.transaction([SESSIONS, PIECES], "readwrite");
    const made = requested(transaction.objectStore(SESSIONS).add(record));
    made.then(id => transaction.objectStore(PIECES).add({ session: id, text }));
    await finished(transaction);
    session.record = { ...record, id: await made };
    await dropOldest(db);
  });
};

// What was handed over since the last write, as one piece, and the session's record with
// `tail` as its end lines, its time and size: every request made and the transaction committed
// at once, so that a write begun as the page goes is carried through.
function writeSession(db, session, tail) {
  const text = session.unwritten;
  session.unwritten = "";
  const record = session.record;
  const transaction = db.transaction([SESSIONS, PIECES], "readwrite");
  if (text) transaction.objectStore(PIECES).add({ session: record.id, text });
  record.lastWrite = Date.now();
  record.bytes += text.length + tail.length - record.tail.length;
  record.tail = tail;
  record.thumbnail = session.thumbnail;
  // How it ended, as its `# ended:` line says; none while it goes on.
  record.ended = /# ended: (.*)\n/.exec(tail || text)?.[1] ?? "";
  transaction.objectStore(SESSIONS).put(record);
  transaction.commit();
  return finished(transaction);
}

function writePiece(session) {
  if (session.queued) return;
  session.queued = true;
  queueWrite(db => {
    session.queued = false;
    return writeSession(db, session, session.tail);
  });
}

// The page closed, reloaded or left: what is still queued is written at once, and a session
// whose program runs on ends "closed" (a page kept to come back to goes on writing after).
window.addEventListener("pagehide", () => {
  const session = journal.session;
  if (!journal.db || !session?.record || journal.fault) return;
  writeSession(journal.db, session, session.tail || CLOSED_TAIL);
});

zorbanPage.journalWrite = text => {
  journal.session.unwritten += text;
  journal.session.tail = "";
  writePiece(journal.session);
};

// The picture of the session's last frame: RGBA bytes, w x h.
zorbanPage.journalThumbnail = (bytes, w, h) => {
  journal.session.thumbnail = { bytes, w, h };
  writePiece(journal.session);
};

// The end lines of a session whose program has ended; input after them clears them.
zorbanPage.journalTail = text => {
  journal.session.tail = text;
  writePiece(journal.session);
};

zorbanPage.journalFault = () => journal.fault;

// The page is reloaded to resume a session chosen in the kept list: its key, for this load.
const RESUME_CHOSEN = "zorban.resume";

function takeChosen() {
  try {
    const chosen = Number(sessionStorage.getItem(RESUME_CHOSEN));
    sessionStorage.removeItem(RESUME_CHOSEN);
    return chosen;
  } catch (error) {
    return 0;
  }
}

// The session to offer, read whole: the one chosen in the kept list, else the newest kept;
// its times in ms, or null. Read as the page loads, so the program's start does not wait for
// the browser's storage.
async function readNewest() {
  const chosen = takeChosen();
  try {
    const db = await openJournal();
    try {
      const sessions = await keptSessions(db);
      const session = sessions.find(kept => kept.id === chosen) ?? sessions[0];
      if (!session) return null;
      journal.chosen = session.id === chosen;
      journal.newest = { ...session, text: await journalText(db, session) };
      return journal.newest;
    } finally {
      db.close();
    }
  } catch (error) {
    return null;
  }
}

const newestRead = readNewest();

zorbanPage.readNewestSession = () => newestRead;

zorbanPage.resumeChosen = () => journal.chosen;

// The newest session's journal, and its snapshot where it has one, into the program's files.
zorbanPage.writeNewestSession = (path, snapshotPath) => {
  Module.FS.writeFile(path, journal.newest.text);
  if (journal.newest.snapshot) Module.FS.writeFile(snapshotPath, journal.newest.snapshot);
};

// The past sessions for the program's picker, the newest first, the one being written left
// out: their records, without their journals; their count.
zorbanPage.listPastSessions = async () => {
  try {
    const db = await openJournal();
    try {
      journal.past = (await keptSessions(db))
        .filter(kept => kept.id !== journal.session?.record?.id);
    } finally {
      db.close();
    }
  } catch (error) {
    journal.past = [];
  }
  return journal.past.length;
};

zorbanPage.pastSession = index => journal.past[index];

// A past session's journal, and its snapshot where it has one, into the program's files; false
// when the browser no longer keeps it.
zorbanPage.writePastSession = async (index, path, snapshotPath) => {
  const session = journal.past[index];
  try {
    const db = await openJournal();
    try {
      Module.FS.writeFile(path, await journalText(db, session));
    } finally {
      db.close();
    }
  } catch (error) {
    return false;
  }
  if (session.snapshot) Module.FS.writeFile(snapshotPath, session.snapshot);
  return true;
};

// The header's Resume button (in the menu on a phone).
zorbanPage.showResumeOffer = shown => {
  document.getElementById("resume").hidden = !shown;
};

document.getElementById("resume").addEventListener("click", () => {
  pending.push({ kind: "hostAction", code: "resume" });
});

// The browser keeps the page's storage until the user clears it, where it grants that.
const persisted = navigator.storage?.persist?.().catch(() => false) ?? Promise.resolve(false);

// The kept list: the sessions and snapshots the browser keeps for the page, each deleted on
// its own or all at once (the session being written stays).
const KEPT = document.getElementById("kept");
const KEPT_LIST = document.getElementById("kept-list");

function keptDate(ms) {
  return new Date(ms).toLocaleString(undefined, { dateStyle: "medium", timeStyle: "short" });
}

function keptDuration(seconds) {
  if (seconds < 60) return seconds + " s";
  if (seconds < 3600) return Math.floor(seconds / 60) + " min " + seconds % 60 + " s";
  return Math.floor(seconds / 3600) + " h " + Math.floor(seconds / 60) % 60 + " min";
}

function keptSize(bytes) {
  return bytes < 2 ** 20 ? Math.ceil(bytes / 1024) + " kB" : (bytes / 2 ** 20).toFixed(1) + " MB";
}

// How a session ended, as the program names its `# ended:` words.
const ENDINGS = { escape: "Escape", closed: "closed", fault: "a fault",
                  "snapshot loaded": "a snapshot loaded", "": "killed" };

function keptButton(item, text, act) {
  const button = document.createElement("button");
  button.textContent = text;
  button.addEventListener("click", act);
  item.append(button);
}

// A row: its picture (or none), its line, and its buttons: Resume where `resume` is given,
// Delete where `remove` is.
function keptRow(thumbnail, text, remove, resume) {
  const item = document.createElement("li");
  const picture = document.createElement("canvas");
  picture.width = thumbnail?.w ?? 160;
  picture.height = thumbnail?.h ?? 100;
  if (thumbnail) {
    const bytes = new Uint8ClampedArray(thumbnail.bytes.buffer, thumbnail.bytes.byteOffset,
                                        thumbnail.bytes.length);
    picture.getContext("2d").putImageData(new ImageData(bytes, thumbnail.w, thumbnail.h), 0, 0);
  }
  const line = document.createElement("span");
  line.textContent = text;
  item.append(picture, line);
  if (resume) keptButton(item, "Resume", resume);
  if (remove) {
    keptButton(item, "Delete", async () => {
      await remove();
      await showKept();
    });
  }
  KEPT_LIST.append(item);
}

// The page loads again and resumes the session (this one is kept as it went).
function resumeChosen(id) {
  try {
    sessionStorage.setItem(RESUME_CHOSEN, String(id));
  } catch (error) {
    zorbanPage.message("zorban: the browser keeps nothing for the page: no session to resume");
    return;
  }
  unsaved = false;
  location.assign(location.pathname);
}

async function deleteSession(id) {
  const db = await openJournal();
  try {
    await dropSession(db, id);
  } finally {
    db.close();
  }
}

async function deleteSnapshot(number) {
  const store = await snapshotStore("readwrite");
  store.delete(number);
  await finished(store.transaction);
}

// What the list offers to delete: every session but the one being written, every snapshot.
async function deletable() {
  const db = await openJournal();
  try {
    const sessions = (await keptSessions(db))
      .filter(session => session.id !== journal.session?.record?.id);
    return { sessions, snapshots: await keptSnapshots() };
  } finally {
    db.close();
  }
}

async function showKept() {
  const { sessions, snapshots } = await deletable();
  KEPT_LIST.replaceChildren();
  keptRow(null, "This session: kept as it goes");
  for (const session of sessions) {
    const seconds = Math.round((session.lastWrite - session.started) / 1000);
    keptRow(session.thumbnail, "Session of " + keptDate(session.started) + ", " +
            keptDuration(seconds) + " (" + (ENDINGS[session.ended ?? ""] ?? "killed") + "), " +
            keptSize(session.bytes), () => deleteSession(session.id),
            () => resumeChosen(session.id));
  }
  for (const record of snapshots) {
    keptRow(null, snapshotName(record.number) +
            (record.saved ? ", saved " + keptDate(record.saved) : ""),
            () => deleteSnapshot(record.number));
  }
  document.getElementById("kept-persisted").textContent = await persisted
    ? "The browser keeps these until they are deleted here."
    : "The browser may clear these when it runs short of space.";
  KEPT.hidden = false;
}

async function deleteAllKept() {
  const { sessions, snapshots } = await deletable();
  for (const session of sessions) await deleteSession(session.id);
  for (const record of snapshots) await deleteSnapshot(record.number);
  await showKept();
}

document.getElementById("kept-open").addEventListener("click", () => showKept());
document.getElementById("kept-delete-all").addEventListener("click", () => deleteAllKept());
document.getElementById("kept-close").addEventListener("click", () => {
  KEPT.hidden = true;
  CANVASES[0].focus();
  pending.push({ kind: "focusGained" });
});
