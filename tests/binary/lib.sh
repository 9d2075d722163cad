# Helpers for the tests of the built program; sourced by each test script.
set -euo pipefail

fail() { echo "FAIL: $*" >&2; exit 1; }

# On every exit, a failed one included: end the program and remove its folder.
pid=
workdir=
wm_pid=
cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then
    kill "$pid" 2>/dev/null
    for _ in $(seq 40); do kill -0 "$pid" 2>/dev/null || break; sleep 0.05; done
    kill -9 "$pid" 2>/dev/null || true
  fi
  [ -n "$wm_pid" ] && { kill "$wm_pid" 2>/dev/null; wait "$wm_pid" 2>/dev/null; }
  [ -n "$workdir" ] && rm -rf "$workdir"
  return 0
}
trap cleanup EXIT

# Starts Openbox on the display with its stock settings and waits until it
# manages windows.
start_window_manager() {
  openbox --sm-disable --config-file /etc/xdg/openbox/rc.xml >/dev/null 2>&1 &
  wm_pid=$!
  for _ in $(seq 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && return 0
    sleep 0.05
  done
  return 1
}

# X window $1 as xprop prints a window id (0x...).
hex_id() { printf '0x%x' "$1"; }

# Starts the program in a fresh folder with its own home, started in
# $2 (a folder inside it, made if missing) when given, with the arguments
# after it; sets $pid. MIDI plays with a sound font of the tests' choice,
# never the machine's default.
start_program() {
  [ -n "$workdir" ] || workdir=$(mktemp -d)
  local program=$1 start="$workdir${2:+/$2}"
  shift $(($# < 2 ? $# : 2))
  mkdir -p "$start"
  export HOME=$workdir ORVELLINE_AUDIO_SINK="${ORVELLINE_AUDIO_SINK:-fakesink sync=true}" \
    ORVELLINE_SOUNDFONT="${ORVELLINE_SOUNDFONT:-/usr/share/sounds/sf2/TimGM6mb.sf2}"
  (cd "$start" && exec "$program" "$@") &
  pid=$!
}

# Waits up to 30 s for a window with exactly this title; prints its id. A
# first start in a new home also builds the media libraries' plugin
# registry, which takes seconds on a loaded machine.
wait_window() {
  local id
  for _ in $(seq 600); do
    id=$(xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -n1 || true)
    [ -n "$id" ] && { echo "$id"; return 0; }
    sleep 0.05
  done
  return 1
}

# Waits up to 30 s for $pid to end; sets $exit_code ("timeout" if it did not).
# A start in a new home also builds the plugin registry, slow under load.
wait_exit() {
  exit_code=timeout
  for _ in $(seq 600); do
    if ! kill -0 "$pid" 2>/dev/null; then
      exit_code=0
      wait "$pid" || exit_code=$?
      return 0
    fi
    sleep 0.05
  done
  kill "$pid" 2>/dev/null
}

# The size of X window $1 as WxH.
window_size() { xwininfo -id "$1" | awk '/Width:/ {w = $2} /Height:/ {h = $2} END {print w "x" h}'; }

# Runs a check until it succeeds, for up to 30 s: the program may be slow to
# draw under a loaded machine or the sanitizers.
eventually() {
  for _ in $(seq 150); do
    "$@" && return 0
    sleep 0.2
  done
  return 1
}

# How many times the threads of $pid woke in the next $1 seconds.
wakeups_in() {
  switches() { cat /proc/"$pid"/task/*/status | awk '/voluntary_ctxt_switches/ {n += $2} END {print n}'; }
  local before after
  before=$(switches)
  sleep "$1"
  after=$(switches)
  echo $((after - before))
}

# Saves a screenshot of window $wid as $workdir/NAME.png.
shot() { import -window "$wid" "$workdir/$1.png"; }

# How many pixels differ between two shots inside WxH+X+Y.
differ() {
  convert "$workdir/$1.png" -crop "$3" +repage "$workdir/.a.png"
  convert "$workdir/$2.png" -crop "$3" +repage "$workdir/.b.png"
  compare -metric AE "$workdir/.a.png" "$workdir/.b.png" null: 2>&1 || true
}

# Writes a short, valid wave file: 8-bit mono at 8000 Hz, $2 bytes of silence (default 800).
make_wave() {
  local bytes=${2:-800}
  le32() { printf "\\x$(printf %02x $(($1 & 255)))\\x$(printf %02x $((($1 >> 8) & 255)))\\x$(printf %02x $((($1 >> 16) & 255)))\\x$(printf %02x $((($1 >> 24) & 255)))"; }
  {
    printf 'RIFF'; le32 $((36 + bytes)); printf 'WAVEfmt '; le32 16
    printf '\x01\x00\x01\x00'; le32 8000; le32 8000; printf '\x01\x00\x08\x00'
    printf 'data'; le32 "$bytes"; head -c "$bytes" /dev/zero | tr '\0' '\200'
  } >"$1"
}

# How many drives besides C: the program lists: mount points standing directly
# in the removable-media folders.
count_extra_drives() {
  local user=${USER:-$(id -un)}
  awk -v u="$user" '{ n = split($2, p, "/"); parent = substr($2, 1, length($2) - length(p[n]) - 1)
       if (parent == "/media" || parent == "/mnt" || parent == "/media/" u || parent == "/run/media/" u) print $2 }' \
    /proc/self/mounts | sort -u | wc -l
}

# Client coordinates of the two lists' entries (7 x 16 units: lists at y 32, 16-pixel rows
# inside a 2-pixel frame), as window coordinates below the 19-pixel menu bar.
entry_y() { echo $((19 + 32 + 2 + 16 * $1 + 8)); }
BROWSER_X=70
QUEUE_X=312

# Waits until window $wid shows the start-up picture that the headless display
# draws, at scale $2 (default 1), for a program started in folder $1: only then
# does it take clicks. Compared inside $3, by default the client area below the
# 19-pixel menu bar.
wait_drawn() {
  local area=${3:-393x282+0+19}
  (cd "$1" && "$TOOLS_DIR/headless_startup" "$workdir/reference.png" ${2:+"$2"}) || fail "headless rendering"
  drawn() { shot start; [ "$(differ start reference "$area")" = 0 ]; }
  eventually drawn || fail "the window never showed its start-up picture: $(differ start reference "$area") pixels differ"
}

# Ends the test as skipped (exit 77), saying why.
skip() { echo "SKIP: $*"; exit 77; }

# Starts Weston nested in the test's X display, with shell $1 (kiosk-shell.so
# puts the window at the corner of its output) and the further Weston options
# given, on a socket of the test's own; sets $socket, $wm_pid and $wid (the
# X window of Weston's output). Skips the test when no Weston can run here.
start_weston() {
  local shell=$1
  shift
  command -v weston >/dev/null || skip "weston is not installed"
  [ -n "$workdir" ] || workdir=$(mktemp -d)
  export XDG_RUNTIME_DIR="$workdir/runtime"
  mkdir -m 700 "$XDG_RUNTIME_DIR"
  socket=orvelline-test
  weston --backend=x11-backend.so --shell="$shell" --socket="$socket" --use-pixman --idle-time=0 "$@" \
    >"$workdir/weston.log" 2>&1 &
  wm_pid=$!  # ended with the program by cleanup
  for _ in $(seq 100); do
    [ -S "$XDG_RUNTIME_DIR/$socket" ] && break
    kill -0 "$wm_pid" 2>/dev/null || break
    sleep 0.05
  done
  [ -S "$XDG_RUNTIME_DIR/$socket" ] || skip "Weston did not start: $(tail -n 3 "$workdir/weston.log" | tr '\n' ' ')"
  # Its output window has no WM_NAME, only a class.
  for _ in $(seq 100); do
    wid=$(xdotool search --onlyvisible --class "^Weston Compositor\$" 2>/dev/null | head -n1 || true)
    [ -n "$wid" ] && break
    sleep 0.05
  done
  [ -n "$wid" ] || skip "Weston opened no output window"
}

# Starts the program as start_program does, on SDL's Wayland driver in the
# Weston that start_weston started.
start_on_weston() {
  # What libdecor and the GL drivers (unloaded by then) keep to the end has
  # stacks that no suppression can name; leaks are looked for on X11.
  ASAN_OPTIONS="${ASAN_OPTIONS:+$ASAN_OPTIONS:}detect_leaks=0" SDL_VIDEODRIVER=wayland WAYLAND_DISPLAY="$socket" \
    start_program "$@"
}
