#!/usr/bin/env python3
"""What serve/nubo-tcp does for a crowd and against players who hold their
games, measured on the loopback: the figures of the README's "Serving many
players". They are counts and waits, not ratios: none is a test.

    bench/serve_crowd.py crowd 2000 [--stay | --half-close] [-- OPTIONS]
        that many connections at once, each from a loopback address of its
        own; each reads until its first page, or until the server closes the
        connection, and then leaves (with --stay, the served ones stay until
        the end: no game ends during the crowd; with --half-close, each sends
        a walk to an ending at once, ends its side and reads to the end,
        which must be the walk's whole transcript or the line)
    bench/serve_crowd.py flood 2000 [-- OPTIONS]
        that many connections at once from 127.0.0.1, each leaving once
        answered, and every half second one player from an address of its
        own, who times its first page (ten of them at least)
    bench/serve_crowd.py cost 300 [-- OPTIONS]
        the processor time the server and everything it starts spend on that
        many players, one after another, each leaving after its first page,
        against socat starting each game itself in the same run (a ratio)
    bench/serve_crowd.py trickle 256 [--from 127.0.0.1] [--until-end S] [-- OPTIONS]
        that many players, each from an address of its own (or all from one),
        sending a line end every second; after five seconds of that, one more
        player; and, with --until-end, trickling on for up to S seconds until
        every trickling game has ended

OPTIONS go to serve/nubo-tcp (or the script --script names), which serves
build/default/nubo unless --game says otherwise (here, not after --). The
server's own defaults hold otherwise, --players 256 among them.
"""
import argparse
import os
import selectors
import signal
import socket
import subprocess
import sys
import time

here = os.path.dirname(os.path.abspath(__file__))

FULL = (b'No queda sitio en Nubolandia: vuelve a probar dentro de un rato.\r\n'
        b'Nubolandia is full: try again in a while.\r\n')
TIME_UP = (b'\r\nSe ha acabado el tiempo de esta partida. Hasta pronto.\r\n'
           b"This game's time is up. Goodbye.\r\n")


def address(i):
    return '127.%d.%d.%d' % (1 + i // 62500, (i // 250) % 250, 1 + i % 250)


def free_port():
    with socket.socket() as probe:
        probe.bind(('127.0.0.1', 0))
        return probe.getsockname()[1]


def listening(port):
    return queued(port) is not None


def queued(port):
    """Connections in the listen queue, not yet accepted; None when nothing
    listens on the port."""
    local = '0100007F:%04X' % port
    with open('/proc/net/tcp') as table:
        for f in (line.split() for line in table):
            if f[1] == local and f[3] == '0A':
                return int(f[4].split(':')[1], 16)
    return None


class Server:
    def __init__(self, script, game, options):
        self.port = free_port()
        self.process = subprocess.Popen(
            ['sh', script, '--game', game, '--port', str(self.port)] + options,
            stdin=subprocess.DEVNULL, start_new_session=True)
        while not listening(self.port):
            if self.process.poll() is not None:
                sys.exit('the server did not start')
            time.sleep(0.02)

    def stop(self):
        # The server stops its games itself; whatever is left goes with the group.
        self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            pass
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.process.wait()


# A walk to an ending, typed at once, and what the game writes for it.
WALK = b'\n\n\ne\nn\n\n\n\nq\n\n\n\n\n\n'


class Player:
    def __init__(self, port, source, leaves=False, trickles=False, walk=None):
        self.leaves = leaves      # closes once its first page is there
        self.trickles = trickles  # sends a line end every second
        self.walk = walk          # the transcript of WALK, sent at connection, then half-closed
        self.data = b''
        self.page_at = None       # when its first page was all there
        self.closed_at = None     # when the server closed the connection
        self.socket = socket.socket()
        self.socket.bind((source, 0))
        if walk is None:
            self.socket.setblocking(False)
            self.socket.connect_ex(('127.0.0.1', port))
        else:
            self.socket.connect(('127.0.0.1', port))
            self.socket.sendall(WALK)
            self.socket.shutdown(socket.SHUT_WR)
            self.socket.setblocking(False)

    def open(self):
        return self.socket.fileno() >= 0

    def outcome(self):
        if self.walk is not None and self.closed_at is not None and self.data == self.walk:
            return 'whole walk'
        if self.page_at is not None:
            return 'time up' if self.data.endswith(TIME_UP) else 'page'
        if self.closed_at is None:
            return None
        if self.data == FULL:
            return 'full'
        if self.data.startswith(b'Ya hay ') and self.data.endswith(b'in a while.\r\n'):
            return 'address full'
        if not self.data:
            return 'nothing'
        return 'closed with part of a line'

    def when(self):
        return self.page_at if self.page_at is not None else self.closed_at


def first_page(game):
    page = subprocess.run([game], input=b'', capture_output=True, check=True).stdout
    return page.replace(b'\n', b'\r\n')


def run(players, page, start, limit, done):
    """Reads for the players until done(player) holds for each, or until
    `limit` seconds after `start`."""
    selector = selectors.DefaultSelector()
    for player in players:
        if player.open():
            selector.register(player.socket, selectors.EVENT_READ, player)
    next_trickle = time.monotonic()
    while not all(map(done, players)) and time.monotonic() - start < limit:
        if time.monotonic() >= next_trickle:
            for player in players:
                if player.trickles and player.open():
                    try:
                        player.socket.send(b'\n')
                    except OSError:
                        pass
            next_trickle += 1
        for key, _ in selector.select(timeout=0.2):
            player = key.data
            try:
                chunk = player.socket.recv(65536)
            except OSError:
                chunk = b''
            if chunk:
                player.data += chunk
                if player.page_at is None and player.data.startswith(page):
                    player.page_at = time.monotonic() - start
                    if player.leaves:
                        selector.unregister(player.socket)
                        player.socket.close()
            else:
                player.closed_at = time.monotonic() - start
                selector.unregister(player.socket)
                player.socket.close()
    selector.close()


def answered(player):
    return player.page_at is not None or player.closed_at is not None


def ended(player):
    return player.closed_at is not None


def counts(players):
    seen = {}
    for player in players:
        seen[player.outcome()] = seen.get(player.outcome(), 0) + 1
    return ', '.join('%s %d' % (k or 'neither', n) for k, n in sorted(seen.items(), key=str))


def crowd(args, options):
    page = first_page(args.game)
    walk = None
    if args.half_close:
        walk = subprocess.run([args.game], input=WALK, capture_output=True,
                              check=True).stdout.replace(b'\n', b'\r\n')
    server = Server(args.script, args.game, options)
    try:
        start = time.monotonic()
        players = [Player(server.port, address(i), leaves=not args.stay and not walk, walk=walk)
                   for i in range(args.count)]
        started = time.monotonic() - start
        run(players, page, start, args.limit, ended if walk else answered)
        waiting = queued(server.port)
    finally:
        server.stop()
    last = max((p.when() for p in players if answered(p)), default=0)
    last_page = max((p.page_at for p in players if p.page_at is not None), default=0)
    how = 'the served half-close' if walk else 'the served stay' if args.stay else \
        'the served leave'
    print('%d connections at once (%s; all started in %.2f s): %s; the last first page at '
          '%.2f s, the last answer at %.2f s (neither: nothing within %.0f s, when %d were '
          'still in the listen queue)'
          % (args.count, how, started, counts(players), last_page, last, args.limit, waiting))


def flood(args, options):
    page = first_page(args.game)
    server = Server(args.script, args.game, options)
    try:
        start = time.monotonic()
        crowd = [Player(server.port, '127.0.0.1', leaves=True) for _ in range(args.count)]
        others = []
        # Others come until the whole flood is answered, and ten at least.
        # Every time is counted from the flood's start.
        while ((not all(map(answered, crowd)) or len(others) < 10)
               and time.monotonic() - start < args.limit):
            other = Player(server.port, address(len(others)), leaves=True)
            came = time.monotonic() - start
            others.append((other, came))
            run(crowd + [other], page, start, came + 30,
                lambda p: p is not other or answered(p))
            run(crowd, page, start, time.monotonic() - start + 0.5, lambda player: False)
    finally:
        server.stop()
    last = max((p.when() for p in crowd if answered(p)), default=0)
    print('%d connections at once from 127.0.0.1: %s, all answered within %.2f s'
          % (args.count, counts(crowd), last))
    waits = [o.page_at - came if o.page_at is not None else float('inf') for o, came in others]
    first = waits[0]
    waits.sort()
    print('%d players from other addresses, one every half second: the first waited %s for its '
          'first page; %d had it within 1 s, the longest wait %s, half of them within %.2f s'
          % (len(others), '%.2f s' % first if first != float('inf') else 'in vain',
             sum(w <= 1 for w in waits),
             '%.2f s' % waits[-1] if waits[-1] != float('inf') else 'for ever (30 s and more)',
             waits[len(waits) // 2]))


def trickle(args, options):
    page = first_page(args.game)
    server = Server(args.script, args.game, options)
    try:
        start = time.monotonic()
        held = [Player(server.port, args.source or address(i), trickles=True)
                for i in range(args.count)]
        run(held, page, start, args.limit, answered)
        print('%d trickling players from %s: %s, within %.2f s'
              % (args.count, args.source or 'an address each', counts(held),
                 time.monotonic() - start))
        warm = time.monotonic()
        run(held, page, warm, 5, lambda player: False)
        newcomer = Player(server.port, address(args.count))
        arrived = time.monotonic()
        run(held + [newcomer], page, arrived, 60, lambda player: player is not newcomer or
            answered(player))
        print('the next player, from an address of its own: %s, %.2f s after connecting'
              % (newcomer.outcome() or 'nothing within 60 s',
                 newcomer.when() if answered(newcomer) else 60))
        if args.until_end:
            playing = [p for p in held if p.page_at is not None and p.open()]
            run(playing, page, start, args.until_end, ended)
            over = sorted(p.closed_at for p in playing if ended(p))
            print('trickling games ended: %d of %d (%s), the first %.1f s and the last %.1f s '
                  'after they connected'
                  % (len(over), len(playing), counts(playing), over[0] if over else 0,
                     over[-1] if over else 0))
    finally:
        server.stop()


def cpu_of(command, game, players, page):
    """Processor seconds that `command`, listening on the port it is given,
    and all it starts spend on serving `players` one after another."""
    port = free_port()
    process = subprocess.Popen([part.replace('PORT', str(port)) for part in command],
                               stdin=subprocess.DEVNULL, start_new_session=True)
    while not listening(port):
        time.sleep(0.02)
    for i in range(players):
        player = Player(port, address(i), leaves=True)
        run([player], page, time.monotonic(), 60, answered)
    time.sleep(2)  # the last games end, and are waited for
    process.terminate()
    _, _, usage = os.wait4(process.pid, 0)
    return usage.ru_utime + usage.ru_stime


def cost(args, options):
    page = first_page(args.game)
    ours = ['sh', args.script, '--game', args.game, '--port', 'PORT'] + options
    plain = ['socat', 'TCP-LISTEN:PORT,bind=127.0.0.1,reuseaddr,fork,crnl', 'EXEC:' + args.game]
    for _ in range(3):
        a = cpu_of(ours, args.game, args.count, page)
        b = cpu_of(plain, args.game, args.count, page)
        print('processor time per player: %.1f ms, socat starting the game itself %.1f ms, '
              'ratio %.2f' % (a / args.count * 1000, b / args.count * 1000, a / b))


def main():
    argv = sys.argv[1:]
    options = []
    if '--' in argv:
        options = argv[argv.index('--') + 1:]
        argv = argv[:argv.index('--')]
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument('mode', choices=['crowd', 'flood', 'cost', 'trickle'])
    parser.add_argument('count', type=int)
    parser.add_argument('--game', default=os.path.join(here, '..', 'build', 'default', 'nubo'))
    parser.add_argument('--limit', type=float, default=130,
                        help='seconds to wait for every first answer (130)')
    parser.add_argument('--script', default=os.path.join(here, '..', 'serve', 'nubo-tcp'),
                        help='another serving script to measure, an older one, say')
    parser.add_argument('--stay', action='store_true')
    parser.add_argument('--half-close', action='store_true')
    parser.add_argument('--from', dest='source', help='trickle from this one address')
    parser.add_argument('--until-end', type=float, default=0)
    args = parser.parse_args(argv)
    args.game = os.path.abspath(args.game)
    {'crowd': crowd, 'flood': flood, 'cost': cost, 'trickle': trickle}[args.mode](args, options)


if __name__ == '__main__':
    main()
