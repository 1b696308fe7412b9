// The session's time by touch and by mouse: the time buttons of #touch-keys (data-time, as
// host/web/page_time.h's kPageTimeButtons names them), each held while a pointer is on it and
// let go when that pointer goes up or is lost, the frame buttons repeating while held as a
// key does; and the strip's timeline, whose bar a press on the strip over its columns drags
// (the screens follow) until the pointer goes up or is lost, which lets go of it there.
"use strict";

const STRIP = document.getElementById("strip");
// A held frame button repeats after this, then every so often, as a keyboard's key does.
const FRAME_REPEAT_DELAY_MS = 500;
const FRAME_REPEAT_MS = 40;
const FRAME_BUTTONS = new Set(["frameBack", "frameOn"]);

function setUpTimeButton(button) {
  const name = button.dataset.time;
  let held = null;
  let repeat = 0;
  const down = () => pending.push({ kind: "timeDown", code: name });
  const lift = event => {
    if (event.pointerId !== held) return;
    held = null;
    clearTimeout(repeat);
    clearInterval(repeat);
    button.classList.remove("held");
    pending.push({ kind: "timeUp", code: name });
  };
  button.addEventListener("pointerdown", event => {
    event.preventDefault();
    if (held !== null || !document.getElementById("ended").hidden) return;
    button.setPointerCapture(event.pointerId);
    held = event.pointerId;
    button.classList.add("held");
    down();
    if (FRAME_BUTTONS.has(name)) {
      repeat = setTimeout(() => { repeat = setInterval(down, FRAME_REPEAT_MS); },
                          FRAME_REPEAT_DELAY_MS);
    }
  });
  for (const type of ["pointerup", "pointercancel", "lostpointercapture"]) {
    button.addEventListener(type, lift);
  }
  button.addEventListener("contextmenu", event => event.preventDefault());
}

// The timeline's line: its label, then its bar, shrunk to the strip's width where it is wider.
zorbanPage.showTimeline = (index, fromColumn) => {
  for (const line of STRIP.children) line.classList.remove("timeline");
  if (index < 0) return;
  const line = STRIP.children[index];
  const text = line.textContent;
  const bar = document.createElement("span");
  bar.className = "timeline-bar";
  bar.textContent = text.slice(fromColumn);
  line.textContent = "";
  line.append(text.slice(0, fromColumn), bar);
  line.classList.add("timeline");
  const room = line.getBoundingClientRect().right - bar.getBoundingClientRect().left;
  if (room < bar.offsetWidth) bar.style.transform = "scaleX(" + room / bar.offsetWidth + ")";
};

function setUpTimeline() {
  // The pointer dragging, and the bar's box as the drag began: the bar moves as its label
  // changes, and the steps stay where they were under the pointer.
  let dragging = null;
  let box = null;
  const drag = event => {
    pending.push({ kind: "timelineDrag", x: event.clientX - box.left, width: box.width });
  };
  const letGo = event => {
    if (event.pointerId !== dragging) return;
    dragging = null;
    pending.push({ kind: "timelineLetGo" });
  };
  STRIP.addEventListener("pointerdown", event => {
    const bar = STRIP.querySelector(".timeline-bar");
    if (!bar || dragging !== null || event.button !== 0) return;
    box = bar.getBoundingClientRect();
    if (event.clientX < box.left || event.clientX >= box.right) return;
    event.preventDefault();
    STRIP.setPointerCapture(event.pointerId);
    dragging = event.pointerId;
    drag(event);
  });
  STRIP.addEventListener("pointermove", event => {
    if (event.pointerId === dragging) drag(event);
  });
  STRIP.addEventListener("pointerup", event => {
    if (event.pointerId === dragging) drag(event);
    letGo(event);
  });
  STRIP.addEventListener("pointercancel", letGo);
  STRIP.addEventListener("lostpointercapture", letGo);
  // As on the keys: a touch here is never the browser's scroll, which would hold the timers.
  STRIP.addEventListener("touchstart", event => event.preventDefault(), { passive: false });
}

for (const button of document.querySelectorAll("#touch-keys [data-time]")) {
  setUpTimeButton(button);
}
setUpTimeline();
