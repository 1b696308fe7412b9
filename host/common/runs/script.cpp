/*
 * Turns script text into a sorted list of actions by step, and single actions back into text. Each
 * line is cut at '#': words before it form an action, while a line with only a comment goes to
 * RecordingLines, which picks out a recording's header, checkpoints and end. The steps and actions
 * live in two parallel vectors, and the lookups search the first by halves, so parsing ends by
 * putting both in order. Bad input throws ScriptError, with the file and line where there is one,
 * and no partial script is returned.
 */
#include "host/common/runs/script.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <numeric>
#include <sstream>

#include "host/common/files/quote.h"
#include "host/common/files/read_file.h"

namespace host {

namespace {

using Words = std::vector<std::string_view>;

// No '\n' here, since the text is already split into lines; '\r' counts as space so that files
// with CRLF line ends parse alike.
bool is_space(char c) {
  return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The words are views into the text, which must outlive them. Empty or blank text gives no words.
Words words_of(std::string_view text) {
  Words words;
  for (std::size_t at = 0; at < text.size();) {
    while (at < text.size() && is_space(text[at])) ++at;
    std::size_t end = at;
    while (end < text.size() && !is_space(text[end])) ++end;
    if (end > at) words.push_back(text.substr(at, end - at));
    at = end;
  }
  return words;
}

std::string lower(std::string_view text) {
  std::string out(text);
  // The cast matters: std::tolower is undefined for a negative char, which bytes above 0x7F can
  // be.
  for (char& c : out) c = char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// The words joined by single spaces.
std::string joined(const Words& words, std::size_t from = 0) {
  std::string out;
  for (std::size_t i = from; i < words.size(); ++i) {
    if (!out.empty()) out += ' ';
    out += words[i];
  }
  return out;
}

template <class Int>
bool parse_number(std::string_view s, Int& value, int base = 10) {
  auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), value, base);
  // The whole word must be the number, so "12x", an empty word and a value too large for the type
  // all fail. std::from_chars takes no leading space, '+' or "0x".
  return !s.empty() && error == std::errc() && end == s.data() + s.size();
}

// Bit 0 is left and bit 1 is right; script_line's table is indexed by the same values, so the two
// must change together.
std::uint8_t buttons_named(std::string_view name, const std::string& where) {
  if (name == "none") return 0;
  if (name == "left") return 1;
  if (name == "right") return 2;
  if (name == "both") return 3;
  throw ScriptError(where + "unknown buttons " + quoted_input(name) +
                    " (none, left, right or both)");
}

// Needs at least two words, the step and the verb, which the caller has checked. Each verb has an
// exact word count, so stray words are errors and not ignored.
InputAction parse_action(const Words& w, std::uint32_t step, const std::string& where) {
  std::string_view verb = w[1];
  if (verb == "press" || verb == "release") {
    if (w.size() != 3) throw ScriptError(where + std::string(verb) + " takes one key");
    auto key = key_code(w[2]);
    if (!key) throw ScriptError(where + "unknown key " + quoted_input(w[2]));
    return {verb == "press" ? InputAction::Kind::press : InputAction::Kind::release, *key};
  }
  if (verb == "mouse") {
    if (w.size() != 5) throw ScriptError(where + "mouse takes X Y BUTTONS");
    InputAction a{InputAction::Kind::mouse};
    if (!parse_number(w[2], a.x)) throw ScriptError(where + "bad mouse X " + quoted_input(w[2]));
    if (!parse_number(w[3], a.y)) throw ScriptError(where + "bad mouse Y " + quoted_input(w[3]));
    a.buttons = buttons_named(w[4], where);
    return a;
  }
  if (verb == "undo" || verb == "redo") {
    if (w.size() != 2) throw ScriptError(where + std::string(verb) + " takes nothing");
    return {verb == "undo" ? InputAction::Kind::undo : InputAction::Kind::redo};
  }
  if (verb == "back") {
    InputAction a{InputAction::Kind::back};
    if (w.size() != 3 || !parse_number(w[2], a.to)) {
      throw ScriptError(where + "back takes the step to go back to");
    }
    // A step cannot go back to itself: "500 back 500" is refused and "500 back 499" is accepted.
    if (a.to >= step) {
      throw ScriptError(where + "back " + std::to_string(a.to) + " does not go back from step " +
                        std::to_string(step));
    }
    return a;
  }
  throw ScriptError(where + "unknown action " + quoted_input(verb) +
                    " (press, release, mouse, undo, redo or back)");
}

// `step N`, the words of an end or checkpoint line; the text after `step` when it is not.
std::optional<std::uint32_t> step_word(const Words& w, std::string& bad) {
  std::uint32_t step = 0;
  bool named = !w.empty() && lower(w[0]) == "step";
  // Words after the number are left to the caller: a checkpoint line checks them, an end line
  // ignores them.
  if (named && w.size() >= 2 && parse_number(w[1], step)) return step;
  // "step x" reports only "x", but "512" without the word reports the whole text.
  bad = named ? joined(w, 1) : joined(w);
  return std::nullopt;
}

// The comment lines a recording is made of, read as the script goes.
class RecordingLines {
 public:
  explicit RecordingLines(std::string file) : file_(std::move(file)) {}

  // A comment line (its text after '#'), before the script's first action or not.
  void take(std::string_view comment, bool after_input, Script& script, const std::string& where);
  // Whether the file started as a recording; throws when its header is not whole.
  std::optional<RecordingHeader> header() const;

 private:
  void header_line(const std::string& key, const Words& value, bool after_input,
                   const std::string& where);

  std::string file_;
  // Set by the '# zorban recording' line; without it the script has no header, whatever its other
  // comments say.
  bool marked_ = false;
  // An unset field differs from an empty one: that is how a repeated line and a missing one are
  // noticed.
  std::optional<std::string> program_, code_, start_;
};

// Comments without a colon, or with a key not known here, are ordinary remarks and pass silently.
// End and checkpoint lines count anywhere in the script, marked as a recording or not, while the
// header's lines depend on their place.
void RecordingLines::take(std::string_view comment, bool after_input, Script& script,
                          const std::string& where) {
  Words words = words_of(comment);
  if (lower(joined(words)) == "zorban recording") {
    if (after_input) {
      throw ScriptError(where +
                        "'# zorban recording' after the script's input: a recording's "
                        "header comes first");
    }
    marked_ = true;
    return;
  }
  // Only the first colon divides key from value, so a value such as a file path may hold more of
  // them.
  std::size_t colon = comment.find(':');
  if (colon == std::string_view::npos) return;
  std::string key = lower(joined(words_of(comment.substr(0, colon))));
  Words value = words_of(comment.substr(colon + 1));
  std::string bad;
  if (key == "end") {
    std::optional<std::uint32_t> step = step_word(value, bad);
    if (!step) throw ScriptError(where + "bad end step " + quoted_input(bad));
    script.set_end_step(*step);
  } else if (key == "checkpoint") {
    std::optional<std::uint32_t> step = step_word(value, bad);
    std::uint32_t crc = 0;
    // Exactly "step N machine" and eight hex digits, which always fit in 32 bits. The size test
    // precedes the indexing of value[2] and value[3].
    if (!step || value.size() != 4 || lower(value[2]) != "machine" || value[3].size() != 8 ||
        !parse_number(value[3], crc, 16)) {
      throw ScriptError(where + "bad checkpoint " + quoted_input(joined(value)) +
                        " (step N machine XXXXXXXX)");
    }
    script.add_checkpoint(*step, crc);
  } else if (key == "program" || key == "code" || key == "start") {
    header_line(key, value, after_input, where);
  }
}

void RecordingLines::header_line(const std::string& key, const Words& value, bool after_input,
                                 const std::string& where) {
  // Without the first line, a header line after the input is an ordinary comment.
  if (!marked_ && after_input) return;
  // Before the input, an unmarked header line is an error, as the file looks like a recording that
  // lost its first line.
  if (!marked_) {
    throw ScriptError(where + "a recording's '" + key +
                      ":' line without the '# zorban recording' line before it");
  }
  if (after_input) {
    throw ScriptError(where + "the recording's '" + key + ":' line after its input");
  }
  std::optional<std::string>& field = key == "program" ? program_ : key == "code" ? code_ : start_;
  if (field) throw ScriptError(where + "a second '" + key + ":' line in the recording's header");
  // Joining with single spaces evens out the spacing, so the later comparison with this build's
  // texts need only ignore case.
  field = joined(value);
}

std::optional<RecordingHeader> RecordingLines::header() const {
  if (!marked_) return std::nullopt;
  // The code line is not required, and stays unset in the result when it is missing.
  for (auto [field, key] : {std::pair{&program_, "program"}, std::pair{&start_, "start"}}) {
    if (!*field) {
      throw ScriptError(printable_path(file_) + ": a recording whose header cannot be read: " +
                        "no '# " + key + ": ...' line before its input");
    }
  }
  return RecordingHeader{*program_, code_, *start_};
}

// Puts travels before other actions of the same step and says nothing about two of one sort, which
// then keep their order in the file.
bool travel_first(const InputAction& a, const InputAction& b) {
  return is_travel(a) && !is_travel(b);
}

}  // namespace

// A position in steps_ is the same position in actions_. The span is empty for a step without
// actions, and it points into the script, so it is valid only while the script lives unchanged.
std::span<const InputAction> Script::at(std::uint32_t step) const {
  auto [first, last] = std::equal_range(steps_.begin(), steps_.end(), step);
  return {actions_.data() + (first - steps_.begin()), std::size_t(last - first)};
}

// The search includes `from` itself and goes on to the script's end.
std::optional<std::uint32_t> Script::first_press(KeyCode key, std::uint32_t from) const {
  auto first = std::lower_bound(steps_.begin(), steps_.end(), from) - steps_.begin();
  for (auto i = std::size_t(first); i < actions_.size(); ++i) {
    const InputAction& a = actions_[i];
    if (a.kind == InputAction::Kind::press && a.key == key) return steps_[i];
  }
  return std::nullopt;
}

bool Script::travels() const {
  return std::any_of(actions_.begin(), actions_.end(), is_travel);
}

std::optional<std::uint32_t> Script::lowest_back(std::uint32_t from) const {
  std::optional<std::uint32_t> lowest;
  for (std::size_t i = 0; i < actions_.size(); ++i) {
    // `from` limits the step at which the action is given, not its target: with "300 back 120" and
    // "400 back 50", from 350 the answer is 50. Targets follow no order, so the whole list is
    // looked through.
    if (steps_[i] < from || actions_[i].kind != InputAction::Kind::back) continue;
    if (!lowest || actions_[i].to < *lowest) lowest = actions_[i].to;
  }
  return lowest;
}

void Script::add_checkpoint(std::uint32_t step, std::uint32_t machine_crc) {
  // A second checkpoint for the same step replaces the first.
  checkpoints_[step] = machine_crc;
}

Script parse_script_text(std::string_view text, const std::string& file_name) {
  Script script;
  RecordingLines recording(file_name);
  // The newlines plus one is the most actions the text can hold, so the vectors never grow while
  // parsing.
  std::size_t lines = std::size_t(std::count(text.begin(), text.end(), '\n')) + 1;
  script.steps_.reserve(lines);
  script.actions_.reserve(lines);
  std::size_t number = 0;
  for (std::size_t at = 0; at < text.size();) {
    // find gives npos on a last line without a newline, and min turns that into the text's end.
    // `at` then passes the size and the loop stops.
    std::size_t end = std::min(text.find('\n', at), text.size());
    std::string_view line = text.substr(at, end - at);
    at = end + 1;
    ++number;
    std::string where = printable_path(file_name) + ":" + std::to_string(number) + ": ";
    // A comment that follows an action on its line is dropped unread, so checkpoint and header
    // lines must stand alone.
    std::size_t hash = line.find('#');
    Words w = words_of(line.substr(0, hash));
    if (w.empty()) {
      if (hash != std::string_view::npos) {
        // Whether any action has been stored yet is what "after the input" means to the header
        // checks.
        recording.take(line.substr(hash + 1), !script.steps_.empty(), script, where);
      }
      continue;
    }
    std::uint32_t step = 0;
    if (!parse_number(w[0], step)) throw ScriptError(where + "bad step " + quoted_input(w[0]));
    if (w.size() < 2) throw ScriptError(where + "missing action after the step");
    script.actions_.push_back(parse_action(w, step, where));
    script.steps_.push_back(step);
  }
  // Only after the last line is it known whether a required header line is missing; this throws
  // then.
  if (auto header = recording.header()) script.set_header(std::move(*header));
  // Lines out of step order, or a travel after its step's input, are put in order.
  auto before = [&](std::size_t a, std::size_t b) {
    const auto& s = script.steps_;
    return s[a] < s[b] || (s[a] == s[b] && travel_first(script.actions_[a], script.actions_[b]));
  };
  bool in_order = true;
  // Comparing neighbours is enough to prove the order, and a script already in order skips the
  // sort and its copies.
  for (std::size_t i = 1; i < script.steps_.size() && in_order; ++i) in_order = !before(i, i - 1);
  if (!in_order) {
    std::vector<std::size_t> order(script.steps_.size());
    // Indices are sorted so that both vectors can be rearranged alike. The lines "20 press", "20
    // undo", "10 release" become 10 release, 20 undo, 20 press; the stable sort keeps equal
    // entries as the file has them.
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), before);
    std::vector<std::uint32_t> steps;
    std::vector<InputAction> actions;
    for (std::size_t i : order) {
      steps.push_back(script.steps_[i]);
      actions.push_back(script.actions_[i]);
    }
    script.steps_ = std::move(steps);
    script.actions_ = std::move(actions);
  }
  // Comments and blank lines were counted in the reserve too, so the spare room is given back.
  script.steps_.shrink_to_fit();
  script.actions_.shrink_to_fit();
  return script;
}

Script parse_script(std::istream& in, const std::string& file_name) {
  std::ostringstream text;
  // An empty stream inserts nothing and sets failbit on `text`, which is not tested, so it parses
  // as an empty script.
  text << in.rdbuf();
  if (in.bad()) throw ScriptError(printable_path(file_name) + ": cannot read the script");
  return parse_script_text(text.str(), file_name);
}

// The inverse of parse_action: the verbs, button names and word order must stay ones that it
// reads. The line has no newline; the writer adds it.
std::string script_line(std::uint32_t step, const InputAction& action) {
  static constexpr const char* kButtons[] = {"none", "left", "right", "both"};
  std::string line = std::to_string(step);
  switch (action.kind) {
    case InputAction::Kind::press:
      return line + " press " + key_name(action.key);
    case InputAction::Kind::release:
      return line + " release " + key_name(action.key);
    case InputAction::Kind::mouse:
      // The mask keeps the index within the four names, whatever other bits are set.
      return line + " mouse " + std::to_string(action.x) + " " + std::to_string(action.y) + " " +
             kButtons[action.buttons & 3];
    case InputAction::Kind::undo:
      return line + " undo";
    case InputAction::Kind::redo:
      return line + " redo";
    case InputAction::Kind::back:
      return line + " back " + std::to_string(action.to);
    case InputAction::Kind::tick:
      break;
  }
  // Reached only for a tick, so callers have to leave ticks out beforehand.
  throw std::logic_error("a timer tick has no script line");
}

std::string read_script_file(const std::string& path) {
  try {
    return read_regular_file(path, kMostScriptBytes);
  } catch (const ReadFileError& e) {
    // Turned into a ScriptError, so a caller handles unreadable and badly written scripts in one
    // way.
    throw ScriptError(printable_path(path) + ": cannot read the script: " + e.what());
  }
}

Script load_script(const std::string& path) {
  return parse_script_text(read_script_file(path), path);
}

}  // namespace host
