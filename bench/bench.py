#!/usr/bin/env python3
"""The game's performance, each figure measured against a baseline in the same
run and given as a ratio: these machines are shared and noisy, so no figure is
a time on its own. Run through `bench/run`, which builds what it needs."""

import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD = sys.argv[1] if len(sys.argv) > 1 else "build/bench"
GAME = f"{BUILD}/nubo"
GAME_DYNAMIC = f"{BUILD}/nubo-dynamic"
EMPTY_STATIC = f"{BUILD}/bench/empty-static"
EMPTY_DYNAMIC = f"{BUILD}/bench/empty-dynamic"
SPAWN_TIMER = f"{BUILD}/bench/spawn-timer"
STORY_TOOL = f"{BUILD}/tools/story_tool"
REPEATS = 5
MILLION = 1_000_000

rows = []  # (figure, measured, goal)


def report(figure, measured, goal):
    rows.append((figure, measured, goal))
    print(f"{figure}: {measured}  (goal: {goal})", flush=True)


def story_tool(*mode):
    """The story tool's lines, each a name, a blank and a text written with
    its line ends as \\n."""
    listing = subprocess.run([STORY_TOOL, *mode], check=True, capture_output=True,
                             text=True).stdout
    return [(name, text.replace("\\n", "\n").encode())
            for name, _, text in (line.partition(" ") for line in listing.splitlines())]


def walkthroughs():
    """The input of every ending's shortest walk, from the story tool."""
    return [text for _, text in story_tool("inputs")]


def walls_menu_path():
    """The answers that bring a fresh game to the walls menu."""
    return story_tool("menu", "walls")[0][1]


def engine_constants():
    """The engine's prompts and buffer size, as the story tool reports them."""
    constants = {}
    for name, text in story_tool("engine"):
        constants.setdefault(name, []).append(text)
    return constants


def million_unknown_answers(count=MILLION):
    return walls_menu_path() + b"x\n" * count


def peak_memory(command, data):
    """Peak resident memory, in KiB, of a game that has read all of `data` and
    waits for more. Read from the process itself: the rusage of a child
    counts the memory of the parent it was forked from, too."""
    game = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    game.stdin.write(data)
    game.stdin.flush()
    while read_bytes(game.pid) < len(data):
        time.sleep(0.001)
    time.sleep(0.05)  # let it reach its next prompt
    with open(f"/proc/{game.pid}/status") as status:
        peak = int(re.search(r"VmHWM:\s+(\d+) kB", status.read()).group(1))
    game.stdin.close()
    game.wait()
    return peak


def read_bytes(pid):
    with open(f"/proc/{pid}/io") as io:
        return int(re.search(r"rchar: (\d+)", io.read()).group(1))


def spread(values):
    return f"min {min(values):.3g}, max {max(values):.3g} over {len(values)} runs"


# 1. Heap --------------------------------------------------------------------

def valgrind_allocations(command, data):
    with tempfile.TemporaryFile() as source:
        source.write(data)
        source.seek(0)
        done = subprocess.run(["valgrind", "--tool=memcheck", "--leak-check=no"] + command,
                              stdin=source, stdout=subprocess.DEVNULL,
                              stderr=subprocess.PIPE, text=True)
    return int(re.search(r"total heap usage: ([\d,]+) allocs", done.stderr)
               .group(1).replace(",", ""))


def gdb_allocations(command, data):
    """Counts calls into the allocator of a static binary, which valgrind
    cannot intercept, with a breakpoint on each entry point."""
    with tempfile.NamedTemporaryFile() as source:
        source.write(data)
        source.flush()
        script = ["-ex", "set pagination off"]
        for entry in ("malloc", "calloc", "realloc"):
            script += ["-ex", f"break {entry}", "-ex", "ignore $bpnum 1000000000"]
        script += ["-ex", f"run < {source.name} > /dev/null", "-ex", "info breakpoints"]
        done = subprocess.run(["gdb", "-batch", "-nx"] + script + command,
                              capture_output=True, text=True)
    return sum(int(n) for n in re.findall(r"already hit (\d+) time", done.stdout))


def heap():
    inputs = walkthroughs()
    game = [valgrind_allocations([GAME_DYNAMIC], data) for data in inputs]
    empty = valgrind_allocations([EMPTY_DYNAMIC], b"")
    report("Heap: allocations per walkthrough, dynamic build (valgrind), game vs empty main",
           f"{min(game)} to {max(game)} vs {empty}, over the walkthroughs of {len(inputs)} "
           "endings", "the same count")
    if shutil.which("gdb"):
        game = [gdb_allocations([GAME], data) for data in inputs]
        empty = gdb_allocations([EMPTY_STATIC], b"")
        report("Heap: allocator calls per walkthrough, static build (gdb), game vs empty C",
               f"{min(game)} to {max(game)} vs {empty}, over the walkthroughs of {len(inputs)} "
               "endings", "the same count")


# 2. Flat memory --------------------------------------------------------------

def flat_memory():
    # Address-space randomisation moves the game's pages about by a few at
    # every start; without it the figure is exact, run after run.
    steady = ["setarch", "-R", GAME] if shutil.which("setarch") else [GAME]
    many, thousand, one = [], [], []
    for _ in range(REPEATS):
        many.append(peak_memory(steady, million_unknown_answers(MILLION)))
        thousand.append(peak_memory(steady, million_unknown_answers(1000)))
        one.append(peak_memory(steady, million_unknown_answers(1)))
    report("Flat memory: peak RSS, a million replays at the walls menu / one",
           f"{statistics.median(many):.0f} KiB / {statistics.median(one):.0f} KiB = "
           f"{statistics.median(many) / statistics.median(one):.3f} (million: {spread(many)}; "
           f"one: {spread(one)})", "at most 1.01")
    report("Flat memory: peak RSS, a million replays / a thousand (the buffers full in both)",
           f"{statistics.median(many) / statistics.median(thousand):.3f}", "1.00: no growth")


# 3. System calls -------------------------------------------------------------

def count_calls(log):
    with open(log) as trace:
        text = trace.read()
    return len(re.findall(r"^read\(0,", text, re.M)), len(re.findall(r"^write\(1,", text, re.M))


ENGINE = engine_constants()
# What the game's output ends with when it waits for an answer.
PROMPT_TAILS = tuple(ENGINE["prompt_tail"])
INPUT_BUFFER_SIZE = int(ENGINE["input_buffer_size"][0])


def drive(command, answers):
    """Plays answer after answer, each only once the game shows its prompt, as
    a player at a terminal would."""
    game = subprocess.Popen(command, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                            stderr=subprocess.DEVNULL)
    shown = b""
    for answer in answers:
        while not shown.endswith(PROMPT_TAILS):
            chunk = os.read(game.stdout.fileno(), 65536)
            if not chunk:
                break
            shown += chunk
        game.stdin.write(answer)
        game.stdin.flush()
        shown = b""
    game.stdin.close()
    game.stdout.read()
    game.wait()


def system_calls():
    with tempfile.TemporaryDirectory() as folder:
        log = os.path.join(folder, "trace")
        worst = []
        for data in walkthroughs():
            answers = data.splitlines(keepends=True)
            drive(["strace", "-qq", "-e", "trace=read,write", "-o", log, GAME], answers)
            reads, writes = count_calls(log)
            # One write per prompt, and one more for the last words after the
            # final answer; one read per answer.
            worst.append((writes - 1) / len(answers))
            worst.append(reads / len(answers))
        report("System calls, one answer at a time: writes per prompt and reads per answer",
               f"from {min(worst):.2f} to {max(worst):.2f} over the walkthroughs of every ending",
               "exactly 1")
        data = million_unknown_answers()
        with open(os.path.join(folder, "input"), "wb") as source:
            source.write(data)
        with open(os.path.join(folder, "input"), "rb") as source:
            subprocess.run(["strace", "-qq", "-e", "trace=read,write", "-o", log, GAME],
                           stdin=source, stdout=subprocess.DEVNULL, check=True)
        reads, writes = count_calls(log)
        expected = len(data) / INPUT_BUFFER_SIZE
        report("System calls, the whole input piped at once: reads / (input size / buffer)",
               f"{reads} / {expected:.1f} = {reads / expected:.3f} ({writes} writes for "
               f"{MILLION} answers)", "about 1")


# 4. Throughput ---------------------------------------------------------------

def timed(shell_command):
    start = time.perf_counter()
    subprocess.run(["sh", "-c", shell_command], check=True)
    return time.perf_counter() - start


def throughput():
    with tempfile.TemporaryDirectory() as folder:
        source = os.path.join(folder, "input")
        written = os.path.join(folder, "output")
        with open(source, "wb") as f:
            f.write(million_unknown_answers())
        subprocess.run(["sh", "-c", f"{GAME} < {source} > {written}"], check=True)
        size = os.path.getsize(written)
        ratios, game_rates = [], []
        # Two processes handing a pipe to and fro: the noisiest figure here.
        for _ in range(3 * REPEATS):
            # The same sink for both: a pipe into a reader, as a terminal or
            # a socket gives the game.
            game = timed(f"{GAME} < {source} | cat > /dev/null")
            cat = timed(f"cat {written} | cat > /dev/null")
            ratios.append(cat / game)
            game_rates.append(size / game / 1e6)
        report("Throughput: output bytes per second, the game / cat, into a pipe",
               f"{statistics.median(ratios):.2f} ({spread(ratios)}; game "
               f"{statistics.median(game_rates):.0f} MB/s, {size / 1e6:.0f} MB)",
               "at least 0.5")


# 5. Start-up -----------------------------------------------------------------

def start_up():
    ratios = []
    for _ in range(REPEATS):
        timings = subprocess.run([SPAWN_TIMER, "300", GAME, EMPTY_STATIC], check=True,
                                 capture_output=True, text=True).stdout.split("\n")
        game, empty = (float(line.split()[1]) for line in timings[:2])
        ratios.append(game / empty)
    report("Start-up: to the first prompt with input at its end / an empty static C run",
           f"{statistics.median(ratios):.2f} ({spread(ratios)})", "at most 1.2")
    game, empty = os.path.getsize(GAME), os.path.getsize(EMPTY_STATIC)
    report("Binary size: the game / an empty static C program",
           f"{game} / {empty} = {game / empty:.2f}", "at most 1.2")


def main():
    for figure in (heap, flat_memory, system_calls, throughput, start_up):
        figure()
    print("\n| Figure | Measured | Goal |\n|---|---|---|")
    for figure, measured, goal in rows:
        print(f"| {figure} | {measured} | {goal} |")


if __name__ == "__main__":
    main()
