#!/usr/bin/env bash
# Runs COMMAND... with ThreadSanitizer's reports written to files of their
# own, and fails when any program it started made one.
# Usage: without_tsan_reports.sh COMMAND...
set -uo pipefail
reports=$(mktemp -d)
trap 'rm -rf "$reports"' EXIT
export TSAN_OPTIONS="${TSAN_OPTIONS:-}:log_path=$reports/report"
"$@"
status=$?
if compgen -G "$reports/report.*" >/dev/null; then
  cat "$reports"/report.*
  echo "FAIL: ThreadSanitizer reported $(cat "$reports"/report.* | grep -c '^WARNING: ThreadSanitizer') time(s)"
  exit 1
fi
exit $status
