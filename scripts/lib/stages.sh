# Runs named stages side by side, as many at once as there are cores, each once the stage it
# needs has passed. A stage's output goes to LOGS/NAME.log; a failed stage's log is printed,
# and a stage whose need failed is skipped. Each stage's wall time and CPU time (user and system,
# its processes' all) are printed when it ends. Sourced by bash scripts:
#   stage NAME NEED COMMAND     NEED is an earlier stage's name, or - for none
#   run_stages LOGS             runs them; fails when any stage failed or was skipped
# Of the stages ready to start, the one declared first starts first: declare the long ones first,
# so the short ones fill the cores at the end. STAGE_SLOTS sets how many run at once (default:
# the number of cores).

stage_names=()
stage_needs=()
stage_commands=()

stage() {
  stage_names+=("$1")
  stage_needs+=("$2")
  shift 2
  stage_commands+=("$*")
}

# The CPU seconds in a stage's `times` (its shell's and its children's user and system time).
stage_cpu() {
  awk '{ for (i = 1; i <= NF; i++) { split($i, t, /[ms]/); sum += 60 * t[1] + t[2] } }
    END { printf "%.0f", sum }' "$1"
}

run_stages() {
  local logs=$1 slots=${STAGE_SLOTS:-$(nproc)}
  local -A state started pid_stage
  local running=0 i name need pid rc
  mkdir -p "$logs"
  for name in "${stage_names[@]}"; do state[$name]=waiting; done
  while :; do
    for i in "${!stage_names[@]}"; do
      name=${stage_names[$i]} need=${stage_needs[$i]}
      [ "${state[$name]}" = waiting ] || continue
      if [ "$need" != - ]; then
        case "${state[$need]:-}" in
          passed) ;;
          failed | skipped) state[$name]=skipped; echo "skipped $name: $need did not pass"; continue ;;
          waiting | running) continue ;;
          *) echo "stage $name needs $need, which is no earlier stage" >&2; return 2 ;;
        esac
      fi
      [ "$running" -lt "$slots" ] || break
      (
        # Expanded now: an exit by errexit runs the trap outside this function's locals.
        trap "times >$(printf %q "$logs/$name.times")" EXIT
        eval "${stage_commands[$i]}"
      ) >"$logs/$name.log" 2>&1 </dev/null &
      pid_stage[$!]=$name
      started[$name]=$SECONDS
      state[$name]=running
      running=$((running + 1))
      echo "started $name"
    done
    [ "$running" -gt 0 ] || break
    if wait -n -p pid; then rc=0; else rc=$?; fi
    name=${pid_stage[$pid]}
    running=$((running - 1))
    if [ "$rc" = 0 ]; then
      state[$name]=passed
      echo "passed $name ($((SECONDS - started[$name])) s, $(stage_cpu "$logs/$name.times") s CPU)"
    else
      state[$name]=failed
      echo "FAILED $name (status $rc, $((SECONDS - started[$name])) s," \
        "$(stage_cpu "$logs/$name.times") s CPU); the end of $logs/$name.log:"
      tail -n 100 "$logs/$name.log" | sed 's/^/  | /'
    fi
  done
  local bad=""
  for name in "${stage_names[@]}"; do
    [ "${state[$name]}" = passed ] || bad="$bad $name"
  done
  if [ -n "$bad" ]; then
    echo "not passed:$bad" >&2
    return 1
  fi
  echo "all ${#stage_names[@]} stages passed"
}
