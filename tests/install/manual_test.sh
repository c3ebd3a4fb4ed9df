#!/usr/bin/env bash
# Each manual page renders without a single warning from groff.
set -euo pipefail
if ! command -v groff >/dev/null; then
  echo "SKIP: groff is not installed, so the manuals cannot be rendered"
  exit 77
fi
for page in "$@"; do
  warnings=$(groff -man -ww -z "$page" 2>&1)
  if [ -n "$warnings" ]; then
    echo "FAIL: $page does not render cleanly:"
    echo "$warnings"
    exit 1
  fi
  echo "ok: $page renders cleanly"
done
