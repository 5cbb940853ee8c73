"""Start-up, a whole headless game and CPU while the game waits, each beside its reference
measured in the same run.

    measure.py BUILD_DIR SOURCE_DIR
"""

import ctypes
import os
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

BUILD, SOURCE = sys.argv[1], sys.argv[2]
sys.path.insert(0, os.path.join(SOURCE, "tests", "terminal"))
import pty_run  # noqa: E402

GAME = os.path.join(BUILD, "app", "kasettihuma")


def paired_medians_ms(argv, reference, runs, cwd):
    """Runs of the two taken in turn, so that a change in the machine's load meets both."""
    times = ([], [])
    for _ in range(runs):
        for command, kept in ((argv, times[0]), (reference, times[1])):
            t = time.perf_counter()
            subprocess.run(command, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
            kept.append(time.perf_counter() - t)
    return tuple(statistics.median(kept) * 1000 for kept in times)


def row(name, value, reference, unit, what):
    ratio = value / reference if reference else float("nan")
    print(f"{name:<44} {value:>10.2f} {reference:>10.2f} {unit:<5} {ratio:>6.2f}  ({what})")


def process_cpu(pid):
    with open(f"/proc/{pid}/stat") as f:
        fields = f.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def terminal_cpu(data):
    d = pty_run.scratch(data)
    g = pty_run.PtyGame([GAME, "--seed", "9"], d)
    g.wait_for("Haluatko peliohjeet? (n/y)")
    time.sleep(0.5)
    cpu, t = g.cpu_seconds(), time.monotonic()
    time.sleep(3)
    prompt = (g.cpu_seconds() - cpu) / (time.monotonic() - t) * 100
    g.send("nn")
    g.wait_for("Ei Yksik")
    time.sleep(0.5)
    g.send("x")
    # The intro's last line, once it has sped up to running without pauses.
    g.wait_for("Odottelen nappija", timeout=120)
    time.sleep(6.0)
    mark = g.mark()
    cpu, t = g.cpu_seconds(), time.monotonic()
    time.sleep(4)
    elapsed = time.monotonic() - t
    intro = (g.cpu_seconds() - cpu) / elapsed * 100
    with g.lock:
        frames = len(pty_run.frames(g.chunks[mark:], 0.005))
    g.process.kill()
    g.finish()
    shutil.rmtree(d, ignore_errors=True)
    return prompt, intro, elapsed * 1000 / max(frames, 1)


def window_cpu(data):
    """Under Xvfb, keys through the XTEST extension; None when either is missing."""
    if shutil.which("Xvfb") is None:
        return None
    try:
        x11 = ctypes.CDLL("libX11.so.6")
        xtst = ctypes.CDLL("libXtst.so.6")
    except OSError:
        return None
    display_number = 90 + os.getpid() % 50
    server = subprocess.Popen(["Xvfb", f":{display_number}", "-screen", "0", "1280x1024x24"],
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    d = pty_run.scratch(data)
    game = None
    try:
        time.sleep(1.0)
        x11.XOpenDisplay.restype = ctypes.c_void_p
        display = x11.XOpenDisplay(f":{display_number}".encode())
        if not display:
            return None
        env = dict(os.environ, DISPLAY=f":{display_number}")
        game = subprocess.Popen([GAME, "--window", "--seed", "9"], cwd=d, env=env,
                                stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

        def key(ch):
            x11.XStringToKeysym.restype = ctypes.c_ulong
            code = x11.XKeysymToKeycode(ctypes.c_void_p(display),
                                        x11.XStringToKeysym(ch.encode()))
            for down in (1, 0):
                xtst.XTestFakeKeyEvent(ctypes.c_void_p(display), code, down, 0)
                x11.XFlush(ctypes.c_void_p(display))
                time.sleep(0.05)

        time.sleep(3.0)
        cpu, t = process_cpu(game.pid), time.monotonic()
        time.sleep(3)
        prompt = (process_cpu(game.pid) - cpu) / (time.monotonic() - t) * 100
        key("n")
        time.sleep(0.5)
        key("n")
        time.sleep(1.5)
        key("x")
        time.sleep(28.0)  # the intro's last line, sped up
        cpu, t = process_cpu(game.pid), time.monotonic()
        time.sleep(3)
        intro = (process_cpu(game.pid) - cpu) / (time.monotonic() - t) * 100
        return prompt, intro
    finally:
        if game:
            game.kill()
            game.wait()
        server.terminate()
        server.wait()
        shutil.rmtree(d, ignore_errors=True)


def game_folder(data, parent, script):
    work = tempfile.mkdtemp(prefix="kh-bench-", dir=parent)
    for name in os.listdir(data):
        shutil.copy(os.path.join(data, name), work)
    with open(os.path.join(work, "game.keys"), "w") as f:
        f.write(script)
    with open(os.path.join(work, "first.keys"), "w") as f:
        f.write("stop\n")
    return work


def main():
    data = os.path.join(BUILD, "data")
    script = subprocess.run([sys.executable, os.path.join(SOURCE, "tests", "golden", "test_golden.py"),
                             "--print-script", "FullGame"], capture_output=True, text=True,
                            check=True).stdout
    # The game ends by saving the score list durably: on a disk, the wait for it is the disk's.
    # The games are timed in a folder in memory, where it is not, and once more on the disk.
    memory = "/dev/shm" if os.path.isdir("/dev/shm") and os.access("/dev/shm", os.W_OK) else None
    work = game_folder(data, memory, script)
    disk = game_folder(data, None, script)

    print(f"{'figure':<44} {'value':>10} {'reference':>10} {'unit':<5} {'ratio':>6}")
    version, nothing = paired_medians_ms([GAME, "--version"],
                                         [os.path.join(BUILD, "bench", "load_nothing")], 200, work)
    row("start-up: --version", version, nothing, "ms", "a static process that loads nothing")
    game = [GAME, "--headless", "--keys", "game.keys"]
    stopped = [GAME, "--headless", "--keys", "first.keys"]
    whole, first = paired_medians_ms(game, stopped, 100, work)
    where = "in memory" if memory else "on disk"
    row(f"a whole 22-episode headless game ({where})", whole, first, "ms",
        "a run stopped at its first key read")
    if memory:
        whole, first = paired_medians_ms(game, stopped, 50, disk)
        row("  the same on disk, with the save's fsync", whole, first, "ms", "the same, on disk")
    prompt, intro, period = terminal_cpu(data)
    row("terminal: CPU at a yes/no prompt", prompt, 100, "%", "one core")
    row("terminal: CPU during the intro's last line", intro, 100, "%", "one core")
    row("terminal: the intro's last line, a frame", period, 16, "ms", "one display refresh")
    window = window_cpu(data)
    if window:
        row("window (Xvfb): CPU at a yes/no prompt", window[0], 100, "%", "one core")
        row("window (Xvfb): CPU during the intro's last line", window[1], 100, "%", "one core")
    else:
        print("window (Xvfb): not measured (Xvfb or libXtst missing)")
    shutil.rmtree(work, ignore_errors=True)
    shutil.rmtree(disk, ignore_errors=True)


if __name__ == "__main__":
    main()
