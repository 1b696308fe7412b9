/*
 * Puts together the key list for the help text. The program's keys are a fixed text that has to be
 * kept up to date by hand, while the window's keys come from host_keys(), so a new row with a
 * description shows up here by itself.
 */
#include "host/sdl/keys_help.h"

#include "host/common/interactive/host_keys.h"

namespace host::sdl {

namespace {

constexpr const char* kProgramKeys =
    "Keys (by their place on a US keyboard):\n"
    "  Escape             end the program\n"
    "  F12                switch between play mode and edit mode\n"
    "Play mode:\n"
    "  O, P               walk ZORBAN left, right\n"
    "Edit mode, on the text screen's dialogs:\n"
    "  Up, Down           move through a list\n"
    "  Tab, Shift+Tab     next or previous control\n"
    "  Enter              choose the item or press the button\n"
    "  letters, digits    type into a field (Backspace deletes)\n"
    "Edit mode, \"Move the map\": the arrow keys scroll the scene\n"
    "Edit mode, \"Move the objects\" (the mouse on the game screen):\n"
    "  left button        select an object and drag it or its rectangles\n"
    "  Left Shift+click   create an object of the current type\n"
    "  Backspace+click    delete the object\n"
    "  F1, F2             previous or next object type; retype the selected object\n"
    "  F5, F6             selected object faster or slower\n"
    "  right button drag  scroll the scene (both modes)\n";

// Fills up with spaces on the right. A longer string is returned uncut, which shifts the column
// but loses no text.
std::string padded(std::string_view s, std::size_t width) {
  std::string out(s);
  if (out.size() < width) out.append(width - out.size(), ' ');
  return out;
}

}  // namespace

std::string keys_help() {
  std::string text = kProgramKeys;
  text += "Window keys (the program never sees them, nor any key pressed with Ctrl):\n";
  for (const HostKey& key : host_keys()) {
    // A row without a description, such as the NumpadEnter twin of Alt+Enter, works but is not
    // listed.
    if (key.does.empty()) continue;
    // Two spaces and 19 characters put the description in the same column as in the fixed text; a
    // label of 7 characters gets 12 spaces.
    text += "  " + padded(host_key_label(key), 19) + std::string(key.does) + "\n";
  }
  return text;
}

}  // namespace host::sdl
