#!/usr/bin/env bash
# The manual page renders without a single warning from groff.
set -euo pipefail
page=$1
if ! command -v groff >/dev/null; then
  echo "SKIP: groff is not installed, so the manual cannot be rendered"
  exit 77
fi
warnings=$(groff -man -ww -z "$page" 2>&1)
if [ -n "$warnings" ]; then
  echo "FAIL: $page does not render cleanly:"
  echo "$warnings"
  exit 1
fi
echo "ok: $page renders cleanly"
