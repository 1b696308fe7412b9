// The page's snapshots: kept in the browser's storage (IndexedDB) and written into the
// program's file system for it to judge and choose from (host/web/page_shelf.h), and a file
// chosen with Load snapshot handed to it. The program reads and checks every snapshot itself.
"use strict";

// One record a snapshot, numbered by the store itself, so that no two saves share a number
// (version 1's store was numbered by the page).
const SNAPSHOT_DB = "zorban";
const SNAPSHOT_DB_VERSION = 2;
const SNAPSHOT_STORE = "kept";
const FIRST_SNAPSHOT_STORE = "snapshots";
// Where the program finds a snapshot chosen to load (host/web/page_shelf.h).
const CHOSEN_SNAPSHOT = "/chosen.snap";
let chosenName = "";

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
    // The first store's records, oldest first, numbered anew.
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
  const store = db.transaction(SNAPSHOT_STORE, mode).objectStore(SNAPSHOT_STORE);
  // The connection closes once its transaction is done.
  db.close();
  return store;
}

// Every kept record, newest first; none where the browser keeps nothing for the page.
async function keptSnapshots() {
  try {
    const all = await requested((await snapshotStore("readonly")).getAll());
    return all.reverse();
  } catch (error) {
    return [];
  }
}

function snapshotName(number) {
  return "snapshot-" + String(number).padStart(4, "0") + ".snap";
}

// What is wrong with a kept record, or "" for one of the shape the page keeps, within the
// size of a snapshot file.
function recordFault(record) {
  if (!(record.bytes instanceof Uint8Array) || typeof record.saved !== "number") {
    return "not a record of a snapshot";
  }
  if (record.bytes.length > limits.snapshotBytes) {
    return "larger than " + megabytes(limits.snapshotBytes);
  }
  return "";
}

// Keeps a snapshot's bytes under the store's next number: its name, or an Error saying why
// the browser did not keep it.
zorbanPage.keepSnapshot = async bytes => {
  try {
    const store = await snapshotStore("readwrite");
    const number = await requested(store.add({ bytes, saved: Date.now() }));
    await new Promise((done, fail) => {
      store.transaction.oncomplete = done;
      store.transaction.onerror = () => fail(store.transaction.error);
    });
    unsaved = false;
    return snapshotName(number);
  } catch (error) {
    return new Error("the browser did not keep it: " + error.message);
  }
};

// Writes every kept snapshot of the page's shape into the folder, dated when it was saved;
// the others as lines "name<tab>what is wrong".
zorbanPage.writeKept = async folder => {
  const faults = [];
  for (const record of await keptSnapshots()) {
    const name = snapshotName(record.number);
    const fault = recordFault(record);
    if (fault) {
      faults.push(name + "\t" + fault);
      continue;
    }
    const path = folder + "/" + name;
    Module.FS.writeFile(path, record.bytes);
    Module.FS.utime(path, record.saved, record.saved);
  }
  return faults.join("\n");
};

zorbanPage.chosenFileName = () => chosenName;

// The file chosen with Load snapshot, handed to the program; one past a snapshot's size is
// refused before it is read.
function chooseSnapshot(input) {
  const file = input.files[0];
  if (!file) return;
  input.value = "";
  if (file.size > limits.snapshotBytes) {
    zorbanPage.message("zorban: snapshot refused, the session goes on: " + file.name +
                       ": larger than " + megabytes(limits.snapshotBytes));
    return;
  }
  file.arrayBuffer().then(bytes => {
    Module.FS.writeFile(CHOSEN_SNAPSHOT, new Uint8Array(bytes));
    chosenName = file.name;
    pending.push({ kind: "loadSnapshot" });
  });
}
