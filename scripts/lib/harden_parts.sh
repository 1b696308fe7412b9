# The parts of scripts/harden, for it and for scripts/test (bash, from the repository's top).
#   harden_options ARGS     reads the options; what is left is in harden_rest
#   harden_part PART ARGS   runs one part: build (everything), fuzz-build (the fuzz targets and
#                           their seeds alone), and once built: tests, window, fuzz TARGET,
#                           replays, soak SEED, escape FIRST COUNT
#   harden_stages           adds every part to the stages of scripts/lib/stages.sh

build=build-harden
work=$build/fuzz
# The window's tests, each on a virtual display of its own: a stage of their own, as they mostly
# wait on the window they drive.
window_tests='^window_'
fuzz_seconds="" fuzz_runs="" soak_steps=20000 soak_seeds=1 escape_runs=100
fuzz_targets=(pcx pcx_fault script snapshot snapshot_memory)
# Each target's inputs in CI's run, a count rather than a time, so every machine does the same
# work: at least what 60 s of each reached in the test command on 15 and on 2 cores.
declare -A fuzz_inputs=([pcx]=36000 [pcx_fault]=103000 [script]=590000 [snapshot]=275000
  [snapshot_memory]=4900)

harden_usage() {
  echo "usage: scripts/harden [--fuzz-seconds S | --fuzz-runs N] [--soak-steps N]" \
    "[--soak-seeds K] [--escape-runs R] [PART]" >&2
  exit 2
}

harden_options() {
  harden_rest=()
  while [ $# -gt 0 ]; do
    case "$1" in
      --fuzz-seconds) fuzz_seconds=$2 ;;
      --fuzz-runs) fuzz_runs=$2 ;;
      --soak-steps) soak_steps=$2 ;;
      --soak-seeds) soak_seeds=$2 ;;
      --escape-runs) escape_runs=$2 ;;
      --*) harden_usage ;;
      *) harden_rest=("$@"); return ;;
    esac
    [ $# -ge 2 ] || harden_usage
    shift 2
  done
}

# The fuzz targets and their seeds first, so fuzzing can start while the rest builds.
harden_fuzz_build() {
  cmake -S . -B $build -G Ninja -DCMAKE_CXX_COMPILER=clang++-14 -DZORBAN_HARDEN=ON \
    -DZORBAN_WARNINGS_AS_ERRORS=ON >/dev/null
  cmake --build $build --target zorban-headless "${fuzz_targets[@]/%/_fuzz}"
  rm -rf $work/seeds
  tests/fuzz/make_seeds.py . $work/seeds
  # The snapshot reader's seeds: real snapshots, at a frame and inside a key wait.
  mkdir -p $work/seeds/snapshot $work/findings $work/soak
  $build/zorban-headless --steps 30 --save-state $work/seeds/snapshot/frame.snap
  printf '2 press F12\n4 release F12\n10 press Enter\n' >$work/seeds/snapshot_wait.txt
  $build/zorban-headless --script $work/seeds/snapshot_wait.txt --steps 20 \
    --save-state $work/seeds/snapshot/key_wait.snap
}

harden_fuzz() {
  local name=$1 limit
  local -a extra=()
  case "$name" in
    pcx | pcx_fault) extra=(-max_len=131072) ;;
    script) extra=(-dict=$work/seeds/script.dict) ;;
    snapshot) extra=(-max_len=1048576) ;;
    snapshot_memory) extra=(-max_len=400) ;;
    *) harden_usage ;;
  esac
  if [ -n "$fuzz_seconds" ]; then
    limit="-max_total_time=$fuzz_seconds"
  else
    limit="-runs=${fuzz_runs:-${fuzz_inputs[$name]}}"
  fi
  mkdir -p $work/corpus/$name
  local regressions=tests/fuzz/regressions/$name
  [ -d $regressions ] || regressions=""
  echo "fuzzing $name ($limit)"
  # An input that runs past -timeout seconds is a finding: a hang fails the stage at once.
  if ! $build/tests/fuzz/${name}_fuzz "$limit" -timeout=10 -print_final_stats=1 \
    -artifact_prefix=$work/findings/$name- "${extra[@]}" \
    $work/corpus/$name $work/seeds/$name $regressions >$work/$name.log 2>&1; then
    tail -n 60 $work/$name.log
    echo "$name: a finding, kept in $work/findings"
    return 1
  fi
  grep '^stat::' $work/$name.log
}

# soak_limited SECONDS COMMAND: the soak's runs have a time limit each, well above what they
# take under the sanitizers on a busy core, so a machine that hangs fails the stage within
# minutes instead of running to CI's limit.
soak_limited() {
  local seconds=$1
  shift
  timeout --kill-after=10 "$seconds" "$@"
}

harden_part() {
  local soak=$build/tests/soak/zorban_soak
  case "$1" in
    fuzz-build) harden_fuzz_build ;;
    build)
      harden_fuzz_build
      cmake --build $build
      ;;
    tests) ctest --test-dir $build --output-on-failure -j"$(nproc)" -E "$window_tests" ;;
    window) ctest --test-dir $build --output-on-failure -R "$window_tests" ;;
    fuzz) harden_fuzz "$2" ;;
    replays)
      local -a replays=()
      for script in tests/soak/regressions/*.txt; do replays+=(--replay "$script"); done
      soak_limited 300 $soak "${replays[@]}" --seeds 0 --failure-dir $work/soak
      ;;
    soak)
      echo "soak: seed $2, $soak_steps steps"
      soak_limited $((120 + soak_steps / 50)) $soak --seed "$2" --steps "$soak_steps" \
        --failure-dir $work/soak
      ;;
    escape)
      echo "escape: seeds $2 to $(($2 + $3 - 1))"
      soak_limited $((120 + 3 * $3)) $soak --seed "$2" --seeds 0 --escape-runs "$3" \
        --failure-dir $work/soak
      ;;
    *) harden_usage ;;
  esac
}

# The fuzz targets are built first: with cores to spare, fuzzing starts beside the rest of the
# build. Longer stages come first, so the short ones fill the cores at the end. The Escape runs
# are cut into one share per core; the total is the same on every machine.
harden_stages() {
  local options="--soak-steps $soak_steps"
  [ -z "$fuzz_seconds" ] || options="$options --fuzz-seconds $fuzz_seconds"
  [ -z "$fuzz_runs" ] || options="$options --fuzz-runs $fuzz_runs"
  stage harden-fuzz-build - scripts/harden fuzz-build
  stage harden-build harden-fuzz-build cmake --build $build
  stage harden-tests harden-build scripts/harden tests
  stage harden-window harden-build scripts/harden window
  local target seed
  for target in "${fuzz_targets[@]}"; do
    stage fuzz-$target harden-fuzz-build scripts/harden $options fuzz $target
  done
  for seed in $(seq "$soak_seeds"); do
    stage soak-$seed harden-build scripts/harden $options soak "$seed"
  done
  local shares=$(nproc) first=1 count
  [ "$shares" -le "$escape_runs" ] || shares=$escape_runs
  for share in $(seq "$shares"); do
    count=$(((escape_runs - first + 1) / (shares - share + 1)))
    stage escape-$share harden-build scripts/harden escape $first "$count"
    first=$((first + count))
  done
  stage soak-replays harden-build scripts/harden replays
}
