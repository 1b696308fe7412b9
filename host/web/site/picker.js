// The program's snapshot picker (host/common/interactive/snapshot_picker.h) shown over the
// screens: the rows the program gives, the chosen one marked; the pointer over a row and a
// click on it go to the program, as its keys do.
"use strict";

const PICKER = document.getElementById("picker");
const PICKER_LIST = document.getElementById("picker-list");

zorbanPage.clearPicker = () => PICKER_LIST.replaceChildren();

// A row's text, whether it cannot be chosen, and its picture (RGBA bytes, w x h) or null.
zorbanPage.addPickerRow = (text, damaged, pixels, w, h) => {
  const row = PICKER_LIST.children.length;
  const item = document.createElement("li");
  const picture = document.createElement("canvas");
  picture.width = w;
  picture.height = h;
  if (pixels) {
    const bytes = new Uint8ClampedArray(pixels.buffer, pixels.byteOffset, pixels.length);
    picture.getContext("2d").putImageData(new ImageData(bytes, w, h), 0, 0);
  }
  const line = document.createElement("span");
  line.textContent = text;
  item.append(picture, line);
  item.classList.toggle("damaged", damaged);
  item.addEventListener("pointerenter", () => pending.push({ kind: "pickerRow", row }));
  item.addEventListener("click", () => pending.push({ kind: "pickerRow", row, clicked: true }));
  PICKER_LIST.append(item);
};

// chosen: the chosen row, or -1.
zorbanPage.showPicker = chosen => {
  [...PICKER_LIST.children].forEach((item, row) => item.classList.toggle("chosen", row === chosen));
  PICKER_LIST.children[chosen]?.scrollIntoView({ block: "nearest" });
  PICKER.hidden = false;
};

zorbanPage.hidePicker = () => {
  PICKER.hidden = true;
  CANVASES[0].focus();
};
