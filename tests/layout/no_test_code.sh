#!/usr/bin/env bash
# The program and each module it loads carry no test code: no symbol of the
# test library (orv::testing, the harness, the scripted engine and media).
# Usage: no_test_code.sh PROGRAM MODULE...
set -euo pipefail
status=0
for file in "$@"; do
  symbols=$(nm -C --defined-only "$file")
  # A file whose symbols cannot be read would pass vacuously.
  if ! grep -q 'orv::' <<<"$symbols"; then
    echo "$file: no orv:: symbol read; cannot check it" >&2
    status=1
    continue
  fi
  if found=$(grep -E 'orv::testing|Scripted(Engine|Media|Stream)|Harness|PrivateBus' <<<"$symbols"); then
    echo "$file carries test code:" >&2
    head -20 <<<"$found" >&2
    status=1
  fi
done
exit $status
