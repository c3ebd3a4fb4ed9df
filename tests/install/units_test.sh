#!/usr/bin/env bash
# The systemd units as shipped.
#   units_test.sh check SERVE_DIR
#     they verify without a warning, their sandbox scores 1.0 or better (lower
#     is safer), and they bound what one address and one game may hold;
#   units_test.sh serve SERVE_DIR GAMES_DIR CORPUS_DIR
#     telnet players, who end their lines with CR LF, play every ending through
#     the service's own command line, socket-activated as systemd would, and
#     read what the game writes locally, with CR LF line ends;
#   units_test.sh syscalls SERVE_DIR GAMES_DIR CORPUS_DIR
#     one such player, socat and the game traced: every system call they make
#     passes the service's SystemCallFilter, which would kill them otherwise;
#   units_test.sh idle SERVE_DIR GAMES_DIR
#     a player who connects and says nothing is shown the first page and, once
#     the service's idle time-out passes (cut to two seconds here), closed;
#   units_test.sh half-close SERVE_DIR
#     a player who sends every answer and ends their side reads all that the
#     game writes after that, however long the game takes (a stand-in game
#     that answers a second after its input has ended, as a game does that
#     starts late in a crowd), and is closed when the game ends.
set -euo pipefail
mode=$1 serve=$2

fail() {
  echo "FAIL: $*"
  exit 1
}
skip_without() {
  command -v "$1" >/dev/null || { echo "SKIP: $1 is not installed ($2)"; exit 77; }
}

# What socat's crnl makes of the game's line ends, and a telnet client of its
# player's.
crlf() { perl -pe 's/\n/\r\n/'; }

skip_without socat "apt-get install socat: the service runs the game under it"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

case $mode in
check)
  skip_without systemd-analyze "apt-get install systemd"
  # The manual the units point to comes with the package, not with this tree.
  # A key systemd does not know is only warned about, and then ignored.
  systemd-analyze verify --man=no "$serve/nubo.socket" "$serve/nubo@.service" \
    >"$work/verify" 2>&1 || { cat "$work/verify"; fail "the units do not verify"; }
  [ ! -s "$work/verify" ] || { cat "$work/verify"; fail "systemd warns about the units"; }
  # What systemd alone enforces, which only systemd itself could show at work:
  # one address may not hold every game, and no game lasts for ever.
  value() { sed -n "s/^$2=//p" "$serve/$1" | tail -n 1; }
  total=$(value nubo.socket MaxConnections)
  per_source=$(value nubo.socket MaxConnectionsPerSource)
  [ -n "$total" ] && [ -n "$per_source" ] && [ "$per_source" -lt "$total" ] ||
    fail "one address may hold every game (MaxConnections=$total, MaxConnectionsPerSource=$per_source)"
  [ -n "$(value nubo@.service RuntimeMaxSec)" ] || fail "nubo@.service has no RuntimeMaxSec="
  systemd-analyze security --offline=true --threshold=10 --no-pager "$serve/nubo@.service" \
    >"$work/security" || { cat "$work/security"; fail "nubo@.service scores worse than 1.0"; }
  grep "Overall exposure level" "$work/security"
  ;;
serve | syscalls | idle | half-close)
  games=${3-} corpus=${4-}
  if [ "$mode" = half-close ]; then
    games=$work/games
    mkdir "$games"
    printf '#!/bin/sh\ncat >/dev/null\nsleep 1\necho Fin\n' >"$games/nubo-utf8"
    chmod +x "$games/nubo-utf8"
  fi
  skip_without systemd-socket-activate "apt-get install systemd"
  command=$(sed -n 's/^ExecStart=//p' "$serve/nubo@.service")
  [ -n "$command" ] || fail "nubo@.service has no ExecStart"
  if [ "$mode" = idle ]; then
    [[ $command =~ ^/usr/bin/socat\ -T\ [0-9]+\  ]] ||
      fail "the service's socat has no idle time-out (-T) of its own: $command"
    command="/usr/bin/socat -T 2 ${command#/usr/bin/socat -T * }"
  fi
  read -r -a argv <<<"${command//\/usr\/games\//$games/}"
  if [ "$mode" = syscalls ]; then
    if [ -n "${NUBO_SANITIZED-}" ]; then
      echo "SKIP: the filter is for the game as shipped, not a sanitized build"
      exit 77
    fi
    skip_without strace "apt-get install strace"
    skip_without systemd-analyze "apt-get install systemd"
    argv=(strace -f -qq -o "$work/trace" "${argv[@]}")
    walks=("$corpus/$(ls "$corpus" | head -n 1)")
  elif [ "$mode" = serve ]; then
    walks=("$corpus"/*)
  fi
  echo "serving: ${argv[*]}"
  # On the loopback, as the socket unit listens, on a port nothing else holds:
  # systemd-socket-activate exits at once where another has it first.
  activator=
  trap 'kill $activator 2>/dev/null; rm -rf "$work"' EXIT
  for _ in $(seq 10); do
    port=$((20000 + RANDOM % 40000))
    systemd-socket-activate --inetd --accept --listen="127.0.0.1:$port" "${argv[@]}" \
      2>"$work/activate.log" &
    activator=$!
    listening=$(printf ':%04X 00000000:0000 0A' "$port")
    for _ in $(seq 100); do
      grep -q "$listening" /proc/net/tcp && break 2
      kill -0 "$activator" 2>/dev/null || break
      sleep 0.1
    done
    kill "$activator" 2>/dev/null || true
    activator=
  done
  [ -n "$activator" ] || { cat "$work/activate.log"; fail "systemd-socket-activate does not listen"; }

  if [ "$mode" = half-close ]; then
    # The client waits far longer than the game takes, and ends its side at
    # the end of its input, as `printf ... | nc -N` does.
    status=0
    reply=$(printf 'e\r\n' | timeout 60 socat -t 30 - "TCP:127.0.0.1:$port" 2>"$work/err") ||
      status=$?
    [ $status != 124 ] || fail "the half-closing player was still connected after 60 s"
    [ "$reply" = $'Fin\r' ] ||
      { cat "$work/err"; fail "the half-closing player read '$reply', not the game's 'Fin'"; }
    echo "ok: a player who ended their side read what the game wrote a second later"
    exit 0
  fi
  if [ "$mode" = idle ]; then
    # Reading only, and never closing its side: only the service closes it.
    status=0
    timeout 60 socat -u "TCP:127.0.0.1:$port" - >"$work/remote" 2>"$work/err" || status=$?
    [ $status != 124 ] || fail "a silent player was still connected after 60 s"
    [ $status = 0 ] || { cat "$work/err"; fail "the silent player's connection failed"; }
    "$games/nubo-utf8" </dev/null | crlf >"$work/local"
    cmp -s "$work/local" "$work/remote" || fail "the silent player was not shown the first page"
    echo "ok: a silent player was shown the first page and closed after the idle time-out"
    exit 0
  fi

  # Every player at once, each on a connection of their own. A telnet client
  # keeps its side open until the game closes the connection.
  endings=()
  for walk in "${walks[@]}"; do
    ending=$(basename "$walk")
    endings+=("$ending")
    crlf <"$walk" >"$work/$ending.in"
    timeout 120 socat -,ignoreeof "TCP:127.0.0.1:$port" <"$work/$ending.in" \
      >"$work/$ending.remote" 2>"$work/$ending.err" &
  done
  wait_failed=0
  for job in $(jobs -p); do
    [ "$job" = "$activator" ] && continue
    wait "$job" || wait_failed=1
  done
  [ ${#endings[@]} -gt 0 ] || fail "no walks in $corpus"
  for ending in "${endings[@]}"; do
    "$games/nubo-utf8" <"$corpus/$ending" | crlf >"$work/$ending.local"
    grep -qx $'Fin\r' "$work/$ending.local" || fail "the walk to $ending reaches no ending"
    cmp -s "$work/$ending.local" "$work/$ending.remote" ||
      { cat "$work/$ending.err"; fail "the telnet player to $ending read another transcript"; }
  done
  [ $wait_failed = 0 ] || fail "a player's connection failed"
  echo "ok: ${#endings[@]} telnet players reached their endings, transcripts as played locally"
  [ "$mode" = syscalls ] || exit 0

  # A filter is a list allowed then lists denied (~), of calls and @groups.
  calls_in() {
    systemd-analyze syscall-filter --no-pager "$1" | tail -n +2 | sed 's/^ *//; /^#/d; /^$/d' |
      while read -r call; do
        case $call in @*) calls_in "$call" ;; *) echo "$call" ;; esac
      done
  }
  : >"$work/allowed"
  : >"$work/denied"
  while read -r filter; do
    case $filter in
    "~"*) for set in ${filter#\~}; do calls_in "$set"; done >>"$work/denied" ;;
    *) for set in $filter; do calls_in "$set"; done >>"$work/allowed" ;;
    esac
  done < <(sed -n 's/^SystemCallFilter=//p' "$serve/nubo@.service")
  sed -E 's/^[0-9]+ +//; /^(<\.\.\.|\+\+\+|---)/d; s/\(.*//' "$work/trace" | sort -u >"$work/used"
  [ -s "$work/used" ] || fail "strace traced no system call"
  sort -u -o "$work/allowed" "$work/allowed"
  sort -u -o "$work/denied" "$work/denied"
  refused=$( (comm -23 "$work/used" "$work/allowed"; comm -12 "$work/used" "$work/denied") | sort -u)
  [ -z "$refused" ] || fail "the filter refuses what socat and the game call:" $refused
  echo "ok: the filter allows all $(wc -l <"$work/used") system calls socat and the game make"
  ;;
*)
  fail "unknown mode $mode"
  ;;
esac
