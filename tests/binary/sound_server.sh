# A sound server of the test's own for the tests of the built program:
# PulseAudio on a null sink in the test's folder, the only output the
# program's default sink may find. Sourced after lib.sh; sets $workdir.
for tool in pulseaudio pactl parec sox; do command -v $tool >/dev/null || fail "$tool is not installed"; done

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
# A hung server, as a stuck Bluetooth sink looks: its connections stay open, unanswered.
stall_server() { kill -STOP "$server"; }
resume_server() { kill -CONT "$server"; }
record() {
  rm -f "$pulse/monitor.raw"
  parec --device=null.monitor --raw --format=s16le --channels=1 --rate=8000 --latency-msec=20 \
    "$pulse/monitor.raw" </dev/null >/dev/null 2>&1 &
  recorder=$!
}
# awk reads to the end: leaving early would kill od with SIGPIPE once the
# recording outgrows the pipe, and pipefail would count that as silence.
heard() { od -An -v -td2 -w2 "$pulse/monitor.raw" 2>/dev/null | awk '$1 > 64 || $1 < -64 { found = 1 } END { exit !found }'; }
trap 'end "$recorder"; kill_server; cleanup' EXIT
