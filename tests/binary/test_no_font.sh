# With no font that fontconfig can find, the program says so and exits with 1.
source "$(dirname "$0")/lib.sh"
program=$1

workdir=$(mktemp -d)
mkdir -p "$workdir/empty"
cat >"$workdir/fonts.conf" <<CONF
<?xml version="1.0"?>
<!DOCTYPE fontconfig SYSTEM "fonts.dtd">
<fontconfig><dir>$workdir/empty</dir><cachedir>$workdir/cache</cachedir></fontconfig>
CONF
export FONTCONFIG_FILE="$workdir/fonts.conf" HOME=$workdir
(cd "$workdir" && exec "$program" 2>"$workdir/stderr") &
pid=$!
wait_exit
[ "$exit_code" = 1 ] || fail "exit code $exit_code, wanted 1; it said: $(cat "$workdir/stderr")"
grep -q "no usable font: install fonts-dejavu-core" "$workdir/stderr" || fail "it said: $(cat "$workdir/stderr")"
echo "PASS"
