#!/usr/bin/env python3
"""The developer console in the game's window under a virtual X display: with --console, the Tab
key opens the console's window, typed text goes into its input line, and "snapshot" with Enter
writes the snapshot file into the data folder (a gzip of a JSON of base64 texts of gzip parts,
the screenshot among them a PNG of the window's cameras). The last frame shows the open console.
Skipped, with a message, where xvfb-run or xdotool is not installed.

    console_window_test.py GAME_EXECUTABLE [SCREENSHOT_COPY]
"""
import base64
import glob
import gzip
import json
import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_test import SKIPPED, WIDTH, HEIGHT, read_png, any_near  # noqa: E402

# The console's input line at the bottom left of the window.
INPUT_FIELD_COLOUR = (46, 51, 69)
PARTS = ["App.txt", "Logs.txt", "Database.txt", "Screenshot.png", "Contexts.txt"]


def xdotool(*args):
    subprocess.run(["xdotool", *args], check=True, timeout=30)


def run_game(game, folder):
    shot = os.path.join(folder, "shot.png")
    data = os.path.join(folder, "data")
    os.makedirs(data, exist_ok=True)
    options = os.environ.get("ASAN_OPTIONS", "")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS=(options + ":" if options else "") + "detect_leaks=0")
    proc = subprocess.Popen([game, "--accept-consent", "--console", "--data-dir", data, "--window-size",
                             f"{WIDTH}x{HEIGHT}", "--frames", "1200", "--screenshot", shot], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, env=env)
    output = []
    deadline = time.time() + 150
    typed = False
    for line in proc.stdout:
        output.append(line)
        if "start-up completed" in line and not typed:
            typed = True
            found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Orvel$"], capture_output=True,
                                   text=True, timeout=30)
            window = found.stdout.split()[0] if found.stdout.split() else None
            if window:
                # The window settles (its first frames, the popup fading in) before the keys come.
                time.sleep(1.0)
                xdotool("windowfocus", "--sync", window)
                time.sleep(0.5)
                xdotool("key", "Tab")
                time.sleep(1.0)
                xdotool("type", "--delay", "60", "snapshot")
                time.sleep(0.3)
                xdotool("key", "Return")
        if time.time() > deadline:
            proc.kill()
            break
    code = proc.wait(timeout=60)
    return code, "".join(output), shot, data


def check_snapshot(data, failures, copy):
    files = glob.glob(os.path.join(data, "Snapshot*.orvel"))
    if len(files) != 1:
        failures.append(f"{len(files)} snapshot files in the data folder: {os.listdir(data)}")
        return
    dump = json.loads(gzip.decompress(open(files[0], "rb").read()).decode("ascii"))
    if list(dump) != PARTS:
        failures.append(f"the snapshot's parts are {list(dump)}")
        return
    parts = {name: gzip.decompress(base64.b64decode(text, validate=True)) for name, text in dump.items()}
    if not parts["App.txt"].startswith(b"Version: "):
        failures.append(f"App.txt holds {parts['App.txt'][:60]!r}")
    if not parts["Screenshot.png"].startswith(b"\x89PNG\r\n\x1a\n"):
        failures.append("Screenshot.png is not a PNG")
    else:
        picture = os.path.join(data, "snapshot_screenshot.png")
        open(picture, "wb").write(parts["Screenshot.png"])
        if copy:
            shutil.copy(picture, copy + ".snapshot.png")
        w, h, _ = read_png(picture)
        if h != 1920 or w % 1080 != 0 or w == 0:
            failures.append(f"the snapshot's screenshot is {w}x{h}, not 1080 wide per camera by 1920")
    if b"Meta Data: \n{" not in parts["Contexts.txt"]:
        failures.append("Contexts.txt holds no meta context")


def inner(game, copy):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        code, output, shot, data = run_game(game, folder)
        if code != 0:
            failures.append(f"exit code {code}\n{output}")
        elif "developer console initialised" not in output:
            failures.append(f"the console was not initialised\n{output}")
        else:
            check_snapshot(data, failures, copy)
            if failures:
                failures.append("the game's output:\n" + output)
            if not os.path.exists(shot):
                failures.append("no screenshot")
            else:
                if copy:
                    shutil.copy(shot, copy)
                w, h, rows = read_png(shot)
                if not any_near(rows, 20, h - 40, w // 2, h - 10, INPUT_FIELD_COLOUR):
                    failures.append("the last frame shows no console input line along the bottom")
    for f in failures:
        print("FAILED:", f)
    print("console window test:", "failed" if failures else "passed")
    return 1 if failures else 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--inner":
        return inner(sys.argv[2], sys.argv[3] if len(sys.argv) > 3 else None)
    missing = [tool for tool in ("xvfb-run", "xdotool") if shutil.which(tool) is None]
    if missing:
        print(f"console window test skipped: {' and '.join(missing)} not installed "
              "(scripts/debian-packages.txt lists them)")
        return SKIPPED
    return subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 720x1280x24", sys.executable, os.path.abspath(__file__),
                           "--inner", *sys.argv[1:]]).returncode


if __name__ == "__main__":
    sys.exit(main())
