// Offline play: the service worker (sw.js) keeps the site's files, so the page loads and
// plays with no network once it has been opened.
"use strict";

if ("serviceWorker" in navigator) {
  navigator.serviceWorker.register("sw.js").catch(error =>
    console.warn("zorban: no offline play: " + error.message));
}
