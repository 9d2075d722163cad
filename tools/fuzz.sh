#!/usr/bin/env bash
# Builds the fuzz targets with clang and libFuzzer and runs them all at once,
# each for FUZZ_SECONDS (default 60), at low priority.
#   tools/fuzz.sh           fuzz; new inputs go to build/fuzz/corpus/<target>
#   tools/fuzz.sh merge     minimize fuzz/corpus/<target> with what was found
# Crashes and hangs (15 s) are written to build/fuzz/artifacts/<target>/.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${FUZZ_SECONDS:-60}
build=build/fuzz
targets=(fuzz_wave_check fuzz_midi_check fuzz_midi_file fuzz_avi_check fuzz_mmio fuzz_path_mapping fuzz_mci_wave fuzz_mci_midi fuzz_mci_avi
  fuzz_handoff fuzz_soundfont)

if ! command -v clang++ >/dev/null || ! ls /usr/lib/llvm-*/lib/clang/*/lib/linux/libclang_rt.fuzzer-x86_64.a >/dev/null 2>&1; then
  sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq clang libclang-rt-14-dev
fi
CC=clang CXX=clang++ cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORV_FUZZ=ON >/dev/null
cmake --build "$build" -j"${JOBS:-4}" --target "${targets[@]}" fuzz_write_seeds
ASAN_OPTIONS=detect_leaks=0 "$build/fuzz/fuzz_write_seeds" "$build/seeds"

# GStreamer keeps caches for the life of the process: no leak checks after
# each input on the device targets; at exit, the tests' suppressions apply.
export ORVELLINE_AUDIO_SINK="fakesink sync=false"
export LSAN_OPTIONS="suppressions=$PWD/tests/lsan.supp"
# AVI inputs are cut to 32 KiB: a header list and the first frames are what the demuxer is tried on.
options() {
  case "$1" in
    fuzz_mci_avi) echo "-detect_leaks=0 -rss_limit_mb=6144 -max_len=32768" ;;
    fuzz_mci_*) echo "-detect_leaks=0 -rss_limit_mb=6144" ;;
    fuzz_handoff fuzz_soundfont) echo "-detect_leaks=0 -rss_limit_mb=2048" ;;
    fuzz_avi_check) echo "-rss_limit_mb=2048 -max_len=32768" ;;
    *) echo "-rss_limit_mb=2048" ;;
  esac
}

if [ "${1:-}" = merge ]; then
  for t in "${targets[@]}"; do
    fresh=$(mktemp -d)
    # shellcheck disable=SC2046
    "$build/fuzz/$t" -merge=1 -timeout=15 $(options "$t") "$fresh" fuzz/corpus/"$t" "$build/corpus/$t" \
      "$build/seeds/$t" >"$build/merge-$t.log" 2>&1
    find fuzz/corpus/"$t" -type f ! -name .gitkeep -delete
    cp "$fresh"/* fuzz/corpus/"$t"/ 2>/dev/null || true
    rm -rf "$fresh"
    echo "$t: $(find fuzz/corpus/"$t" -type f ! -name .gitkeep | wc -l) inputs, $(du -sh fuzz/corpus/"$t" | cut -f1)"
  done
  exit 0
fi

pids=()
for t in "${targets[@]}"; do
  mkdir -p "$build/corpus/$t" "$build/artifacts/$t"
  # shellcheck disable=SC2046
  nice -n 10 "$build/fuzz/$t" -max_total_time="$seconds" -timeout=15 -print_final_stats=1 $(options "$t") \
    -artifact_prefix="$build/artifacts/$t/" "$build/corpus/$t" fuzz/corpus/"$t" "$build/seeds/$t" \
    fuzz/regressions/"$t" >"$build/$t.log" 2>&1 &
  pids+=($!)
done
status=0
for i in "${!targets[@]}"; do
  wait "${pids[$i]}" || status=1
  t=${targets[$i]}
  last=$(grep -E '^#[0-9]+' "$build/$t.log" | tail -1 || true)
  echo "$t: ${last:-no progress line}; $(grep -c . <(ls "$build/artifacts/$t") || true) artifacts"
done
exit $status
