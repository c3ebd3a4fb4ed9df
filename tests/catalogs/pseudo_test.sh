#!/usr/bin/env bash
# A third language costs one file and one line. A pseudo-translation (every
# text accented, pages and labels lengthened and bracketed, as localisation
# teams make one to find what cannot be translated or does not fit) is made
# from the template by gettext's msgen and msgfilter and the translate
# toolkit's podebug, and put into a copy of the source as po/qps.po and one
# line of po/LINGUAS, nothing else. Then:
#   pseudo_test.sh game SOURCE WORK   the copy builds nubo-qps, which plays every ending
#   pseudo_test.sh page SOURCE WORK   the copy's web build makes a page for it
# It is never installed or packaged: it lives in WORK, which is made afresh.
set -euo pipefail
mode=$1 source=$2 work=$3

need() {
  command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed (apt-get install $2)"; exit 77; }
}
fail() {
  echo "FAIL: $*"
  exit 1
}
need msgen gettext
need msgfilter gettext
need podebug translate-toolkit
need fmt coreutils

rm -rf "$work"
mkdir -p "$work/copy"
# The source as a checkout has it: not its builds, its history or its npm
# packages, which the page's build borrows from the source.
tar -C "$source" --exclude=./build --exclude=./.git --exclude=node_modules -cf - . |
  tar -C "$work/copy" -xf -
msgen -o "$work/copied.po" "$source/po/nubo.pot"
msgfilter -i "$work/copied.po" -o "$work/lengthened.po" bash "$source/tests/catalogs/pseudo.sh"
podebug --progress=none --rewrite=unicode --preserveplaceholders "$work/lengthened.po" \
  "$work/copy/po/qps.po" >/dev/null
echo qps >>"$work/copy/po/LINGUAS"
echo "made po/qps.po: $(grep -c '^msgctxt' "$work/copy/po/qps.po") entries"

case $mode in
game)
  cmake -S "$work/copy" -B "$work/build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF \
    >"$work/configure.log" || { cat "$work/configure.log"; fail "the copy does not configure"; }
  cmake --build "$work/build" --target nubo-qps story_tool story_catalog >"$work/build.log" ||
    { tail -40 "$work/build.log"; fail "the copy does not build nubo-qps"; }
  "$work/build/story_catalog" check "$work/copy/po/qps.po" || fail "po/qps.po has faults"
  tool=("$work/build/tools/story_tool" --story qps)
  # What the ending writes last before its answer, from the second prompt tail.
  ending=$("${tool[@]}" engine | sed -n 's/^prompt_tail //p' | sed -n 2p)
  ending=$(printf '%b' "${ending%\\n}")
  played=0
  while read -r id input; do
    printf '%b' "$input" | "$work/build/nubo-qps" >"$work/out" 2>"$work/err" ||
      fail "nubo-qps exits with status $? on the way to $id"
    [ -s "$work/err" ] && fail "nubo-qps writes to standard error on the way to $id"
    [ "$(tail -n 2 "$work/out" | head -n 1)" = "$ending" ] || fail "the walk to $id ends elsewhere"
    grep -q 'ȧ' "$work/out" || fail "nubo-qps does not tell the pseudo-translation"
    played=$((played + 1))
  done < <("${tool[@]}" inputs)
  [ "$played" -ge 19 ] || fail "only $played endings played"
  echo "ok: nubo-qps, built from po/qps.po and one line of po/LINGUAS, plays all $played endings"
  ;;
page)
  emcc=$(command -v emcc) || { echo "SKIP: no web build: it needs Debian's emscripten"; exit 77; }
  [ -d "$source/web/node_modules/terser" ] ||
    { echo "SKIP: no web build: it needs the web build's npm packages (npm ci in web/)"; exit 77; }
  ln -s "$source/web/node_modules" "$work/copy/web/node_modules"
  toolchain=$(dirname "$(readlink -f "$emcc")")/cmake/Modules/Platform/Emscripten.cmake
  cmake -S "$work/copy" -B "$work/web" -G Ninja -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
    -DCMAKE_BUILD_TYPE=MinSizeRel -DBUILD_TESTING=OFF -DNUBO_STATIC=OFF >"$work/configure.log" ||
    { cat "$work/configure.log"; fail "the copy's web build does not configure"; }
  cmake --build "$work/web" >"$work/build.log" ||
    { tail -40 "$work/build.log"; fail "the copy's page does not build"; }
  page=$work/web/site/qps/index.html
  [ -f "$page" ] || fail "the site has no page for qps"
  grep -q 'lang="qps"' "$page" || fail "the qps page does not say its language"
  grep -q 'ȧ' "$page" || fail "the qps page does not show the pseudo-translation"
  echo "ok: the page builds for qps too, at site/qps/"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
