#!/usr/bin/env bash
# Runs a test script against the built program on a private Xvfb display.
# Usage: with_xvfb.sh SCRIPT PROGRAM
set -euo pipefail
script=$1
program=$2

# The program opens GStreamer at its first media command, not before its
# window shows: one registry of GStreamer's plugins, built here once for all
# tests, keeps a fresh home's plugin scan out of the tests' timing.
export GST_REGISTRY="$TOOLS_DIR/gst-registry.bin"
[ -s "$GST_REGISTRY" ] || gst-inspect-1.0 >/dev/null 2>&1 || true

fdfile=$(mktemp)
Xvfb -displayfd 3 -screen 0 1024x768x24 -dpi 96 -nolisten tcp -noreset 3>"$fdfile" 2>/dev/null &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null; rm -f "$fdfile"' EXIT
for _ in $(seq 100); do
  [ -s "$fdfile" ] && break
  sleep 0.05
done
[ -s "$fdfile" ] || { echo "Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -n1 "$fdfile")"
bash "$script" "$program"
