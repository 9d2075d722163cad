# On an account with no GStreamer plugin registry yet, the program has it
# built at start-up by a process of its own, so that the first Play does not
# wait for the scan of every plugin; the program itself maps no GStreamer
# library for it, and its window comes up meanwhile.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
export GST_REGISTRY=$workdir/cache/registry.bin
start_program "$program"
wait_window Orvelline >/dev/null || fail "no window titled Orvelline"
built() { [ -s "$GST_REGISTRY" ]; }
eventually built || eventually built || fail "no registry at $GST_REGISTRY"
if grep -E "libgst|orvelline-gst" /proc/"$pid"/maps; then fail "GStreamer mapped by the program"; fi
echo "PASS"
