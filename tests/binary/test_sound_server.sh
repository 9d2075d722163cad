# The program against a sound server of its own (PulseAudio on a null sink,
# in the test's folder): with no server Play shows the open error box; a
# server killed while an item plays ends it, and the next item shows the box;
# started again, the next Play is heard on the null sink's monitor.
source "$(dirname "$0")/lib.sh"
program=$1
for tool in pulseaudio pactl parec sox; do command -v $tool >/dev/null || fail "$tool is not installed"; done

# Play: client (14, 190), 56 x 24; Stop: (252, 190), 56 x 24; Add All: (154, 80), 84 x 24;
# below the 19-pixel menu bar.
PLAY_X=42 PLAY_Y=221 STOP_X=280 STOP_Y=221 ADDALL_X=196 ADDALL_Y=111

workdir=$(mktemp -d)
pulse=$workdir/.pulse
mkdir -p -m 700 "$pulse" "$workdir/Music"
echo "autospawn = no" >"$pulse/client.conf"
export HOME=$workdir XDG_CONFIG_HOME=$workdir/.config XDG_RUNTIME_DIR=$pulse PULSE_RUNTIME_PATH=$pulse \
  PULSE_CLIENTCONFIG=$pulse/client.conf PULSE_SERVER=unix:$pulse/native
# The default output with the server as the only sink it may find.
export ORVELLINE_AUDIO_SINK=autoaudiosink
GST_PLUGIN_FEATURE_RANK=$(gst-inspect-1.0 --types=Sink/Audio |
  awk -F': +' 'NF >= 3 && $2 != "pulsesink" { printf "%s%s:NONE", sep, $2; sep = "," }')
export GST_PLUGIN_FEATURE_RANK

server= recorder=
answers() { pactl info >/dev/null 2>&1; }
start_server() {
  pulseaudio --daemonize=no --system=false -n --use-pid-file=no --exit-idle-time=-1 --realtime=no \
    --high-priority=no --log-target=file:"$pulse/server.log" --load="module-null-sink sink_name=null" \
    --load="module-native-protocol-unix auth-anonymous=1 socket=$pulse/native" </dev/null >/dev/null 2>&1 &
  server=$!
  eventually answers || fail "the sound server did not start"
}
end() {
  if [ -n "$1" ]; then kill -9 "$1" 2>/dev/null || true; wait "$1" 2>/dev/null || true; fi
}
kill_server() { end "$server"; server=; }
record() {
  parec --device=null.monitor --raw --format=s16le --channels=1 --rate=8000 --latency-msec=20 \
    "$pulse/monitor.raw" </dev/null >/dev/null 2>&1 &
  recorder=$!
}
# awk reads to the end: leaving early would kill od with SIGPIPE once the
# recording outgrows the pipe, and pipefail would count that as silence.
heard() { od -An -v -td2 -w2 "$pulse/monitor.raw" 2>/dev/null | awk '$1 > 64 || $1 < -64 { found = 1 } END { exit !found }'; }
trap 'end "$recorder"; kill_server; cleanup' EXIT

box_shown() {
  local bid
  bid=$(wait_window "Open Device Error") || fail "$1: no Open Device Error box"
  "$TOOLS_DIR/x_close_window" "$bid"
  gone() { ! xdotool search --onlyvisible --name "^Open Device Error\$" >/dev/null 2>&1; }
  eventually gone || fail "$1: the box stayed"
}
press_play() { xdotool mousemove --window "$wid" $PLAY_X $PLAY_Y click 1; }
heard_after_play() {
  record
  press_play
  # An instrumented build can take longer to reach a server that just came back.
  eventually heard || eventually heard || fail "$1: nothing reached the sound server"
  ! xdotool search --onlyvisible --name "^Open Device Error\$" >/dev/null 2>&1 || fail "$1: an error box"
  end "$recorder"
  recorder=
}

for name in a b c; do sox -n -r 22050 -c 1 -b 16 "$workdir/Music/$name.wav" synth 10 sine 440; done
start_program "$program" Music
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
# The reference is drawn with the engine linked in, which asks for the output at start-up.
ORVELLINE_AUDIO_SINK=fakesink wait_drawn "$workdir/Music"
xdotool mousemove --window "$wid" $ADDALL_X $ADDALL_Y click 1
# The queue (window 252,51) shows its entries and Play (window 14,209) is enabled.
queued() { shot queued; [ "$(differ start queued 120x20+254+53)" -gt 0 ] && [ "$(differ start queued 56x24+14+209)" -gt 0 ]; }
eventually queued || fail "Add All queued nothing"

press_play
box_shown "no server"

start_server
heard_after_play "server started"

kill_server
box_shown "server killed while playing"

# A failed automatic start leaves Play disabled until Stop.
start_server
xdotool mousemove --window "$wid" $STOP_X $STOP_Y click 1
play_enabled() { shot now; [ "$(differ queued now 56x24+14+209)" = 0 ]; }
eventually play_enabled || fail "Stop did not enable Play"
heard_after_play "server started again"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
