// The page around the program: its canvases, its input and its messages. The program (zorban.js)
// calls zorbanPage; the emscripten runtime reads Module.
"use strict";

const zorbanPage = {
  message(line) {
    const messages = document.getElementById("messages");
    messages.textContent += line + "\n";
  },
  ended(exitCode) {
    document.getElementById("ended").hidden = false;
  },
};

document.getElementById("restart").addEventListener("click", () => location.reload());

var Module = {
  print: line => zorbanPage.message(line),
  printErr: line => zorbanPage.message(line),
};
