#!/usr/bin/env bash
# The archive for static hosts holds the site as it is: every file of site/,
# at the archive's top level, where a host looks for index.html, and nothing
# else.
set -euo pipefail
cmake=$1 build=$2 site=$3 zip=$4
if [ ! -f "$site/index.html" ]; then
  echo "SKIP: no web build at $site: it needs Debian's emscripten (apt-get install emscripten)"
  exit 77
fi
"$cmake" --build "$build" --target site_zip >/dev/null
in_zip=$("$cmake" -E tar tf "$zip" | grep -v '/$' | sort)
in_site=$(cd "$site" && find . -type f | sed 's|^\./||' | sort)
if [ "$in_zip" != "$in_site" ]; then
  echo "FAIL: $zip does not hold site/ as it is"
  diff <(echo "$in_site") <(echo "$in_zip") || true
  exit 1
fi
echo "ok: $zip holds the $(echo "$in_site" | wc -l) files of site/"
