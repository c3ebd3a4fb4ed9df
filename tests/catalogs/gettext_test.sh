#!/usr/bin/env bash
# The catalogues through the field's own tools:
#   gettext_test.sh check PO_DIR LANGUAGE...    msgfmt --check --statistics: whole, nothing fuzzy
#   gettext_test.sh inspect PO_DIR LANGUAGE...  Debian's i18nspector: no error, no warning
#   gettext_test.sh stale PO_DIR STORY_CATALOG LANGUAGE...
#       a Spanish text changed in the template and msgmerge run, as a
#       translator runs it: the tests name every language's entry out of date
set -euo pipefail
mode=$1 po=$2
shift 2

need() {
  command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed (apt-get install $2)"; exit 77; }
}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $mode in
check)
  need msgfmt gettext
  for language in "$@"; do
    said=$(LC_ALL=C msgfmt --check --statistics -o /dev/null "$po/$language.po" 2>&1) ||
      { echo "FAIL: msgfmt refuses po/$language.po: $said"; exit 1; }
    case $said in
    *fuzzy* | *untranslated*) echo "FAIL: po/$language.po is not whole: $said"; exit 1 ;;
    esac
    echo "ok: po/$language.po: $said"
  done
  ;;
inspect)
  need i18nspector i18nspector
  for language in "$@"; do
    # The studio has no public address: the catalogues' contacts are at the
    # reserved domain .invalid, which i18nspector rightly calls invalid.
    said=$(i18nspector "$po/$language.po" |
      grep -Ev ' (invalid-report-msgid-bugs-to|invalid-last-translator|invalid-language-team) ' |
      grep -E '^[EW]: ' || true)
    [ -z "$said" ] || { echo "FAIL: i18nspector finds in po/$language.po:"; echo "$said"; exit 1; }
    echo "ok: i18nspector finds no error and no warning in po/$language.po"
  done
  ;;
stale)
  need msgmerge gettext
  tool=$1
  shift
  # The first page of the walls, as if its Spanish had been touched up: two
  # words more at its start, as an editor's pass leaves a text.
  awk '/^msgctxt "walls\/page 1"$/ { found = 1 }
       found && /^"/ { sub(/^"/, "\"Otra vez: "); found = 0 }
       { print }' "$po/nubo.pot" >"$work/nubo.pot"
  cmp -s "$po/nubo.pot" "$work/nubo.pot" && { echo "FAIL: the template has no walls/page 1"; exit 1; }
  for language in "$@"; do
    mkdir -p "$work/$language"
    msgmerge --quiet --previous -o "$work/$language/$language.po" "$po/$language.po" "$work/nubo.pot"
    if said=$("$tool" check "$work/$language/$language.po" 2>&1); then
      echo "FAIL: po/$language.po, merged with a changed template, passes the check"
      exit 1
    fi
    grep -q "^$language: scene walls, page 1 is out of date" <<<"$said" ||
      { echo "FAIL: the check does not name the entry:"; head -20 <<<"$said"; exit 1; }
    echo "ok: $(grep "^$language: scene walls, page 1" <<<"$said")"
  done
  ;;
*)
  echo "FAIL: unknown mode $mode"
  exit 1
  ;;
esac
