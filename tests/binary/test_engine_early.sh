# Started with a file on its command line, the program opens its media engine
# on a thread of its own while the window is made: the plugins of a wave
# file's pipeline and of the sink come in before any device opens. The file
# named here is missing, so that no device ever opens; what is mapped came in
# with the early start alone.
source "$(dirname "$0")/lib.sh"
program=$1

start_program "$program" "" missing.wav
maps_hold() { grep -q "$1" /proc/"$pid"/maps 2>/dev/null; }
eventually maps_hold "orvelline-gst" || fail "the engine's module is not mapped"
for plugin in libgstrawparse libgstaudioconvert libgstaudioresample libgstapp libgstcoreelements; do
  eventually maps_hold "$plugin" || fail "$plugin not loaded ahead of the first device"
done
kill -0 "$pid" 2>/dev/null || fail "the program ended"
echo "PASS"
