#!/usr/bin/env bash
# The filter that makes a pseudo-translation's text out of the Spanish, one
# entry at a time (msgfilter gives it the entry on standard input and its
# context in MSGFILTER_MSGCTXT): pages and option labels lengthened, every
# vowel but those of a placeholder written twice, bracketed, and broken into
# lines again within the widths the game allows; every other text as it is.
# The translate toolkit's podebug accents the whole catalogue afterwards.
set -euo pipefail
case ${MSGFILTER_MSGCTXT-} in
*/page\ *) width=77 ;;
*/label) width=72 ;;  # after the key and "->"
*) exec cat ;;
esac
perl -0pe 's/(\{[^}]*\})|([aeiou])/defined $1 ? $1 : "$2$2"/ge; s/\A/[/; s/\z/]/' |
  fmt -w "$width" | perl -0pe 's/\n\z//'
