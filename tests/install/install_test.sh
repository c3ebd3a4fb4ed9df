#!/usr/bin/env bash
# Installs the games the way a player gets them, into a place of its own, and
# plays what was installed to its first menu.
#   install_test.sh install CMAKE BUILD_DIR GAME...   (cmake --install)
#   install_test.sh package CPACK BUILD_DIR GAME...   (the .deb)
#   install_test.sh lintian CPACK BUILD_DIR           (the .deb, to lintian)
# GAME is each built game, nubo, nubo-utf8 and nubo-LANGUAGE for each
# translation; each is installed under its own name, with its manual.
set -euo pipefail
mode=$1 tool=$2 build=$3
shift 3
built_games=("$@")

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

fail() {
  echo "FAIL: $*"
  exit 1
}

# The installed game tells what the built one tells, banner and opening, and
# stops at the first menu when the input ends there.
plays_to_first_menu() {
  local installed=$1 built=$2 charset=$3
  [ -x "$installed" ] || fail "$installed was not installed"
  printf '\n\n\n' | "$installed" >"$work/installed.out" 2>"$work/installed.err" ||
    fail "$installed exited with status $?"
  printf '\n\n\n' | "$built" >"$work/built.out"
  [ -s "$work/installed.err" ] && fail "$installed wrote to standard error"
  cmp -s "$work/installed.out" "$work/built.out" || fail "$installed tells another story"
  [ -z "$charset" ] || LC_ALL=C grep -q "; texto $charset; 80 columnas]" "$work/installed.out" ||
    fail "$installed does not say it writes $charset"
  [ "$(tail -n 2 "$work/installed.out")" = $'\n>' ] ||
    fail "$installed did not stop at its first menu"
  echo "ok: $installed plays to its first menu"
}

expect_files() {
  local root=$1 file
  shift
  for file in "$@"; do
    [ -f "$root/$file" ] || fail "$file is missing under $root"
  done
}

installed_files=(share/doc/nubo/copyright share/doc/nubo/changelog.gz share/doc/nubo/README.Debian
  lib/systemd/system/nubo.socket lib/systemd/system/nubo@.service)
for game in "${built_games[@]}"; do
  installed_files+=("games/$(basename "$game")" "share/man/man6/$(basename "$game").6.gz")
done

# Every game installed under games/ in ROOT plays as the one built; the
# Spanish ones say which charset they write (a translation's is its own).
plays_installed_games() {
  local root=$1 game name charset
  for game in "${built_games[@]}"; do
    name=$(basename "$game")
    case $name in
    nubo) charset=ISO-8859-1 ;;
    nubo-utf8) charset=UTF-8 ;;
    *) charset= ;;
    esac
    plays_to_first_menu "$root/games/$name" "$game" "$charset"
  done
}

# The units start the game that this install put in place, and nothing else.
units_start() {
  local root=$1 game=$2
  grep -q "^ExecStart=/usr/bin/socat .* EXEC:$game\$" "$root/lib/systemd/system/nubo@.service" ||
    fail "nubo@.service does not start $game"
}

# One .deb, built by cpack from a build tree, in $work/package.
build_deb() {
  local cpack=$1 build=$2
  "$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$work/package" >"$work/cpack.log" ||
    { cat "$work/cpack.log"; fail "cpack failed"; }
  debs=("$work"/package/*.deb)
  [ ${#debs[@]} = 1 ] && [ -f "${debs[0]}" ] || fail "cpack made no single .deb"
  deb=${debs[0]}
}

case $mode in
install)
  "$tool" --install "$build" --prefix "$work/prefix" >"$work/install.log" ||
    { cat "$work/install.log"; fail "cmake --install failed"; }
  expect_files "$work/prefix" "${installed_files[@]}"
  plays_installed_games "$work/prefix"
  units_start "$work/prefix" "$work/prefix/games/nubo-utf8"
  ;;
package)
  if ! command -v dpkg-deb >/dev/null; then
    echo "SKIP: dpkg-deb is not installed, so the .deb cannot be read"
    exit 77
  fi
  build_deb "$tool" "$build"
  echo "package $(basename "$deb"):"
  dpkg-deb -c "$deb"
  [ "$(dpkg-deb -f "$deb" Package)" = nubo ] || fail "the package is not called nubo"
  [ "$(dpkg-deb -f "$deb" Section)" = games ] || fail "the package is not in section games"
  dpkg-deb -x "$deb" "$work/root"
  expect_files "$work/root/usr" "${installed_files[@]}"
  plays_installed_games "$work/root/usr"
  units_start "$work/root/usr" /usr/games/nubo-utf8
  [ "$(readlink "$work/root/usr/share/man/man6/nubo-utf8.6.gz")" = nubo.6.gz ] ||
    fail "the nubo-utf8 manual is not a link to the nubo one"
  ;;
lintian)
  # The package this build makes, as the README makes it from the default
  # build: the same install rules, the binaries stripped.
  if ! command -v lintian >/dev/null; then
    echo "SKIP: lintian is not installed (apt-get install lintian)"
    exit 77
  fi
  build_deb "$tool" "$build"
  lintian --fail-on error,warning "$deb" || fail "lintian finds errors or warnings in $(basename "$deb")"
  echo "ok: lintian finds no error and no warning in $(basename "$deb")"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
