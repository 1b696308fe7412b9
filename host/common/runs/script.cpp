#include "host/common/runs/script.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstring>
#include <fstream>
#include <sstream>

#include "host/common/files/quote.h"
#include "host/common/files/read_file.h"

namespace host {

namespace {

std::vector<std::string> words_of(const std::string& line) {
  std::istringstream in(line.substr(0, line.find('#')));
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

template <class Int>
bool parse_decimal(const std::string& s, Int& value) {
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value);
  return error == std::errc() && end == s.data() + s.size();
}

std::uint8_t buttons_named(const std::string& name, const std::string& where) {
  if (name == "none") return 0;
  if (name == "left") return 1;
  if (name == "right") return 2;
  if (name == "both") return 3;
  throw ScriptError(where + "unknown buttons " + quoted_input(name) +
                    " (none, left, right or both)");
}

InputAction parse_action(const std::vector<std::string>& w, const std::string& where) {
  const std::string& verb = w[1];
  if (verb == "press" || verb == "release") {
    if (w.size() != 3) throw ScriptError(where + verb + " takes one key");
    auto key = key_code(w[2]);
    if (!key) throw ScriptError(where + "unknown key " + quoted_input(w[2]));
    return {verb == "press" ? InputAction::Kind::press : InputAction::Kind::release, *key};
  }
  if (verb == "mouse") {
    if (w.size() != 5) throw ScriptError(where + "mouse takes X Y BUTTONS");
    InputAction a{InputAction::Kind::mouse};
    if (!parse_decimal(w[2], a.x)) throw ScriptError(where + "bad mouse X " + quoted_input(w[2]));
    if (!parse_decimal(w[3], a.y)) throw ScriptError(where + "bad mouse Y " + quoted_input(w[3]));
    a.buttons = buttons_named(w[4], where);
    return a;
  }
  if (verb == "undo" || verb == "redo") {
    if (w.size() != 2) throw ScriptError(where + verb + " takes nothing");
    return {verb == "undo" ? InputAction::Kind::undo : InputAction::Kind::redo};
  }
  throw ScriptError(where + "unknown action " + quoted_input(verb) +
                    " (press, release, mouse, undo or redo)");
}

constexpr const char* kEndLine = "# end: step ";

}  // namespace

void Script::add(std::uint32_t step, InputAction action) {
  std::vector<InputAction>& actions = steps_[step];
  auto place = is_travel(action) ? std::find_if_not(actions.begin(), actions.end(), is_travel)
                                 : actions.end();
  actions.insert(place, action);
}

const std::vector<InputAction>& Script::at(std::uint32_t step) const {
  static const std::vector<InputAction> none;
  auto it = steps_.find(step);
  return it == steps_.end() ? none : it->second;
}

std::optional<std::uint32_t> Script::first_press(KeyCode key, std::uint32_t from) const {
  for (auto it = steps_.lower_bound(from); it != steps_.end(); ++it) {
    const auto& actions = it->second;
    for (const InputAction& a : actions) {
      if (a.kind == InputAction::Kind::press && a.key == key) return it->first;
    }
  }
  return std::nullopt;
}

bool Script::travels() const {
  for (const auto& [step, actions] : steps_) {
    if (!actions.empty() && is_travel(actions.front())) return true;
  }
  return false;
}

Script parse_script(std::istream& in, const std::string& file_name) {
  Script script;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    std::string where = printable_path(file_name) + ":" + std::to_string(number) + ": ";
    if (line.rfind(kEndLine, 0) == 0) {
      std::uint32_t end = 0;
      std::string text = line.substr(std::strlen(kEndLine));
      if (!parse_decimal(text, end))
        throw ScriptError(where + "bad end step " + quoted_input(text));
      script.set_end_step(end);
      continue;
    }
    std::vector<std::string> w = words_of(line);
    if (w.empty()) continue;
    std::uint32_t step = 0;
    if (!parse_decimal(w[0], step)) throw ScriptError(where + "bad step " + quoted_input(w[0]));
    if (w.size() < 2) throw ScriptError(where + "missing action after the step");
    script.add(step, parse_action(w, where));
  }
  if (in.bad()) throw ScriptError(printable_path(file_name) + ": cannot read the script");
  return script;
}

std::string script_line(std::uint32_t step, const InputAction& action) {
  static constexpr const char* kButtons[] = {"none", "left", "right", "both"};
  std::string line = std::to_string(step);
  switch (action.kind) {
    case InputAction::Kind::press:
      return line + " press " + key_name(action.key);
    case InputAction::Kind::release:
      return line + " release " + key_name(action.key);
    case InputAction::Kind::mouse:
      return line + " mouse " + std::to_string(action.x) + " " + std::to_string(action.y) + " " +
             kButtons[action.buttons & 3];
    case InputAction::Kind::undo:
      return line + " undo";
    case InputAction::Kind::redo:
      return line + " redo";
    case InputAction::Kind::tick:
      break;
  }
  throw std::logic_error("a timer tick has no script line");
}

std::string read_script_file(const std::string& path) {
  try {
    return read_regular_file(path, kMostScriptBytes);
  } catch (const ReadFileError& e) {
    throw ScriptError(printable_path(path) + ": cannot read the script: " + e.what());
  }
}

Script load_script(const std::string& path) {
  std::istringstream in(read_script_file(path));
  return parse_script(in, path);
}

}  // namespace host
