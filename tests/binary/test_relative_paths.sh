# Files named on a terminal's command line relative to the folder the program
# starts in play, however the path is spelled: a folder part, "./", "..", a
# symlinked folder, names with spaces.
source "$(dirname "$0")/lib.sh"
program=$1

# The length in milliseconds of what the sink wrote, as sox reads it.
sink_ms() { soxi -D "$workdir/out.wav" 2>/dev/null | awk '{ printf "%d", $1 * 1000 }'; }
played() { [ "$(sink_ms)" -ge 400 ] 2>/dev/null; }

workdir=$(mktemp -d)
mkdir -p "$workdir/start/files" "$workdir/start/my files" "$workdir/elsewhere/real"
make_wave "$workdir/start/files/a.wav" 4000         # 0.5 s
make_wave "$workdir/start/my files/b c.wav" 4000
make_wave "$workdir/elsewhere/real/d.wav" 4000
make_wave "$workdir/elsewhere/e.wav" 4000
ln -s ../elsewhere/real "$workdir/start/link"

# Each case: the path as typed in $workdir/start.
cases=(
  "files/a.wav"
  "./files/a.wav"
  "files/../files/a.wav"
  "my files/b c.wav"
  "./my files/../my files/b c.wav"
  "link/d.wav"
  "link/../e.wav"
  "../start/files/a.wav"
)
for path in "${cases[@]}"; do
  rm -f "$workdir/out.wav"
  ORVELLINE_AUDIO_SINK="wavenc ! filesink sync=true location=$workdir/out.wav" \
    start_program "$program" start --new-window -- "$path"
  wid=$(wait_window Orvelline) || fail "$path: no window titled Orvelline"
  eventually played || fail "$path: nothing played (the sink holds $(sink_ms) ms)"
  "$TOOLS_DIR/x_close_window" "$wid"
  wait_exit
  [ "$exit_code" = 0 ] || fail "$path: exit code $exit_code after close"
done
echo "PASS"
