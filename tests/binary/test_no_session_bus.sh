# With no session bus the program starts none: no library under it runs
# dbus-launch to make one (which would fork the program while its threads
# run). A dbus-launch of the test's own, first on the PATH, tells.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
mkdir -p "$workdir/bin" "$workdir/runtime"
cat >"$workdir/bin/dbus-launch" <<SCRIPT
#!/bin/sh
echo "\$@" >>"$workdir/dbus-launch-ran"
exit 1
SCRIPT
chmod +x "$workdir/bin/dbus-launch"

PATH="$workdir/bin:$PATH" DBUS_SESSION_BUS_ADDRESS= XDG_RUNTIME_DIR="$workdir/runtime" start_program "$program"
wid=$(wait_window Orvelline) || fail "no window titled Orvelline"
[ ! -e "$workdir/dbus-launch-ran" ] || fail "dbus-launch was run: $(cat "$workdir/dbus-launch-ran")"

"$TOOLS_DIR/x_close_window" "$wid"
wait_exit
[ "$exit_code" = 0 ] || fail "exit code $exit_code after close"
echo "PASS"
