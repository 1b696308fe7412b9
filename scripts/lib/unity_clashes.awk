# The unity build's rule, for scripts/check-layers: a target's sources are compiled in batches,
# one after another in one unit, so what one source declares at namespace scope is seen by the
# sources after it. Refused: a using-directive at namespace scope (it opens a namespace to
# every later source of the batch), and a name that two sources of one top folder (pc/, src/,
# host/, tests/, tools/, bench/; a target takes its sources from one, or names the others it
# takes in a CMakeLists.txt there) declare in an anonymous namespace of the same namespace.
# Aliases and using-declarations spelled the same in both are the same declaration and pass,
# and so does GoogleTest's printer hook PrintTo, which each type's test file overloads.
# Input: the CMakeLists.txt files, then the sources. Declarations are read as clang-format
# lays them out: namespace members start in the first column, their bodies are indented.
FNR == 1 {
  depth = 0
  anon = 0
  cmake = FILENAME ~ /(^|\/)CMakeLists\.txt$/
  split(FILENAME, part, "/")
  folder = part[1]
}
cmake {
  while (match($0, /\$\{PROJECT_SOURCE_DIR\}\/[^ )]*\.cpp/)) {
    also[substr($0, RSTART + 22, RLENGTH - 22)] = folder
    $0 = substr($0, RSTART + RLENGTH)
  }
  next
}
/^using namespace / {
  printf "%s:%d: a using-directive at namespace scope reaches the sources after it in a unity batch\n", FILENAME, FNR
  bad = 1
  next
}
/^namespace[[:space:]]*\{/ { anon = 1; next }
/^namespace[[:space:]]+[A-Za-z_][A-Za-z_0-9:]*[[:space:]]*\{/ {
  name = $2
  sub(/\{.*/, "", name)
  scope[++depth] = name
  next
}
/^}[[:space:]]*\/\/[[:space:]]*namespace[[:space:]]*$/ { anon = 0; next }
/^}[[:space:]]*\/\/[[:space:]]*namespace[[:space:]]+[A-Za-z_]/ { if (depth > 0) depth--; next }
!anon { next }
/^[[:space:]]/ || /^$/ || /^}/ || /^\/\// || /^#/ || /^template[[:space:]]*</ || /^static_assert/ || /^extern / { next }
{
  line = $0
  sub(/[[:space:]]*\/\/.*$/, "", line)
  name = ""
  alias = 0
  if (match(line, /^(struct|class|union|enum class|enum struct|enum)[[:space:]]+[A-Za-z_][A-Za-z_0-9]*/)) {
    n = split(substr(line, RSTART, RLENGTH), w, /[[:space:]]+/)
    name = w[n]
  } else if (match(line, /^(using|namespace)[[:space:]]+[A-Za-z_][A-Za-z_0-9]*[[:space:]]*=/)) {
    name = substr(line, 1, RLENGTH)
    sub(/^(using|namespace)[[:space:]]+/, "", name)
    gsub(/[[:space:]=]/, "", name)
    alias = 1
  } else if (match(line, /^using[[:space:]]+[A-Za-z_:0-9]+;/)) {
    n = split(substr(line, 7, RLENGTH - 7), w, "::")
    name = w[n]
    alias = 1
  } else {
    # A variable or a function: the last name before its initialiser or its parameters.
    head = line
    if (match(head, /[=({[;]/)) head = substr(head, 1, RSTART - 1)
    sub(/[[:space:]]+$/, "", head)
    if (match(head, /[A-Za-z_][A-Za-z_0-9:]*$/)) name = substr(head, RSTART, RLENGTH)
    # A qualified name defines a member; an all-capitals one called is a macro (TEST_F).
    if (name ~ /::/ || name ~ /^operator/ || name == "PrintTo") name = ""
    if (name ~ /^[A-Z][A-Z0-9_]*$/ && line ~ /\(/) name = ""
  }
  if (name == "") next
  s = ""
  for (i = 1; i <= depth; i++) s = s scope[i] "::"
  key = s name
  declared(folder, key, line, alias)
  if (FILENAME in also) declared(also[FILENAME], key, line, alias)
}
function declared(group, key, text, alias) {
  if (!((group, key) in first_file)) {
    first_file[group, key] = FILENAME
    first_text[group, key] = text
  } else if (first_file[group, key] != FILENAME && !(alias && first_text[group, key] == text)) {
    printf "%s:%d: %s is also declared in an anonymous namespace of %s, and a unity batch may hold both\n", FILENAME, FNR, key, first_file[group, key]
    bad = 1
  }
}
END { exit bad }
