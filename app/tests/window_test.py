#!/usr/bin/env python3
"""The game in its window under a virtual X display: it opens its window, a mouse click on the
start popup's button closes the popup as a tap does, and --screenshot writes the last frame with
the hero and the popup where the scene puts them, and a click on the head-up display's slam button
uses the skill (its cool-down shows on the button). Four runs in one display: one left alone (the
popup stays), one clicked, one clicked and then the slam button clicked, all with the consent
answered by --accept-consent, and a first start without it, where a click on the consent window's
Accept button lets start-up go on to the start popup. Skipped, with a message, where xvfb-run or
xdotool is not installed.

    window_test.py GAME_EXECUTABLE
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib

SKIPPED = 77
WIDTH, HEIGHT = 540, 960
# The start popup at this size (the UI is laid out for 1080x1920 and scaled by one half): its window
# is 430x300 around the centre, its button 180x55 centred 75 pixels below the centre.
BUTTON = (WIDTH // 2, HEIGHT // 2 + 75)
POPUP_PANEL = (WIDTH // 2 - 150, HEIGHT // 2 - 120)  # inside the popup's window, beside its texts
POPUP_COLOUR = (41, 46, 66)
BUTTON_COLOUR = (51, 153, 230)
HERO_COLOUR = (58, 134, 255)
# The bottom bar's slam button (160x160 at 1080x1920, its centre 180 from the left and 140 from the
# bottom): while the skill cools down, its seconds show in gold across the button's middle.
SLAM_BUTTON = (90, HEIGHT - 70)
TIMER_BAND = (SLAM_BUTTON[0] - 25, SLAM_BUTTON[1] - 10, SLAM_BUTTON[0] + 25, SLAM_BUTTON[1] + 10)
TIMER_COLOUR = (255, 214, 64)
# The consent window's Accept button: 600x130 at 1080x1920, its centre 200 below the screen's.
ACCEPT_BUTTON = (WIDTH // 2, HEIGHT // 2 + 100)
ACCEPT_COLOUR = (69, 184, 92)


def read_png(path):
    """RGB or RGBA 8-bit PNG as (width, height, rows of (r, g, b))."""
    data = open(path, "rb").read()
    assert data[:8] == b"\x89PNG\r\n\x1a\n", "not a PNG"
    pos, idat, width, height, channels = 8, b"", 0, 0, 3
    while pos < len(data):
        length, kind = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if kind == b"IHDR":
            width, height, depth, colour = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and colour in (2, 6), "only 8-bit RGB(A)"
            channels = 3 if colour == 2 else 4
        elif kind == b"IDAT":
            idat += body
        pos += 12 + length
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, prev, i = [], bytearray(stride), 0
    for _ in range(height):
        kind, line = raw[i], bytearray(raw[i + 1:i + 1 + stride])
        i += 1 + stride
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = prev[x]
            c = prev[x - channels] if x >= channels else 0
            if kind == 1:
                line[x] = (line[x] + a) & 255
            elif kind == 2:
                line[x] = (line[x] + b) & 255
            elif kind == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif kind == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append([tuple(line[x * channels:x * channels + 3]) for x in range(width)])
        prev = line
    return width, height, rows


def near(colour, expected, tolerance=24):
    return all(abs(a - b) <= tolerance for a, b in zip(colour, expected))


def any_near(rows, x0, y0, x1, y1, expected):
    return any(near(rows[y][x], expected) for y in range(y0, y1) for x in range(x0, x1))


def click(window, point):
    subprocess.run(["xdotool", "mousemove", "--window", window, str(point[0]), str(point[1])], check=True)
    subprocess.run(["xdotool", "click", "1"], check=True)


def find_window():
    found = subprocess.run(["xdotool", "search", "--sync", "--name", "^Orvel$"], capture_output=True, text=True,
                           timeout=30)
    return found.stdout.split()[0] if found.stdout.split() else None


def run_game(game, folder, clicks, accept_consent=True):
    """One windowed run with mouse clicks at `clicks`, in order, once start-up has completed;
    without `accept_consent` the consent window's Accept is clicked first, once the window is
    open. Returns (exit code, output, screenshot path, window)."""
    shot = os.path.join(folder, "shot.png")
    data = os.path.join(folder, "data")
    os.makedirs(data, exist_ok=True)
    # No sound hardware needed. Leak checks are off for the windowed process: the system's GL driver
    # and D-Bus client, unloaded before the exit, leave allocations the leak checker cannot place
    # (the off-screen renderer's tests and the headless runs keep them on).
    options = os.environ.get("ASAN_OPTIONS", "")
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", ASAN_OPTIONS=(options + ":" if options else "") + "detect_leaks=0")
    proc = subprocess.Popen([game] + (["--accept-consent"] if accept_consent else []) + ["--data-dir", data, "--window-size", f"{WIDTH}x{HEIGHT}",
                             "--frames", "240" if len(clicks) > 1 else "150", "--screenshot", shot], stdout=subprocess.PIPE,
                            stderr=subprocess.STDOUT, text=True, env=env)
    output = []
    window = None
    deadline = time.time() + 120
    for line in proc.stdout:
        output.append(line)
        if not accept_consent and "game: window of" in line:
            window = find_window()
            if window:
                time.sleep(1.5)  # start-up reaches the consent service
                click(window, ACCEPT_BUTTON)
        if "start-up completed" in line:
            window = window or find_window()
            for point in clicks if window else []:
                time.sleep(0.8)  # the popup fades in (or out)
                click(window, point)
        if time.time() > deadline:
            proc.kill()
            break
    code = proc.wait(timeout=60)
    return code, "".join(output), shot, window


def inner(game):
    failures = []
    with tempfile.TemporaryDirectory() as folder:
        for name, clicks in (("left", []), ("clicked", [BUTTON]), ("skill", [BUTTON, SLAM_BUTTON]), ("consent", [])):
            sub = os.path.join(folder, name)
            code, output, shot, window = run_game(game, sub, clicks, accept_consent=name != "consent")
            click = bool(clicks)
            what = {"left": "run left alone", "clicked": "clicked run", "skill": "run with the slam clicked",
                    "consent": "first start answered by a click on Accept"}[name]
            if code != 0:
                failures.append(f"{what}: exit code {code}\n{output}")
                continue
            if window is None:
                failures.append(f"{what}: no window named Orvel opened\n{output}")
            if "window of 540x960" not in output:
                failures.append(f"{what}: the game did not say it runs in its window\n{output}")
            if not os.path.exists(shot):
                failures.append(f"{what}: no screenshot\n{output}")
                continue
            w, h, rows = read_png(shot)
            if (w, h) != (WIDTH, HEIGHT):
                failures.append(f"{what}: screenshot of {w}x{h}")
                continue
            # The camera follows the hero: it stands at the middle of the screen.
            cx, cy = WIDTH // 2, HEIGHT // 2
            popup = near(rows[POPUP_PANEL[1]][POPUP_PANEL[0]], POPUP_COLOUR)
            button = any_near(rows, BUTTON[0] - 60, BUTTON[1] - 15, BUTTON[0] + 60, BUTTON[1] + 15, BUTTON_COLOUR)
            timer = any_near(rows, *TIMER_BAND, TIMER_COLOUR)
            if name == "skill" and not timer:
                failures.append(f"{what}: the slam button shows no cool-down after the click on it")
            if name == "clicked" and timer:
                failures.append(f"{what}: the slam button cools down though nobody pressed it")
            if click:
                if popup or button:
                    failures.append(f"{what}: the start popup is still shown after the click on its button")
                if not any_near(rows, cx - 30, cy - 40, cx + 30, cy + 20, HERO_COLOUR):
                    failures.append(f"{what}: no hero at the middle of the screen")
            else:
                if not popup or not button:
                    failures.append(f"{what}: the start popup's window and button are not where the scene puts them")
            if name == "consent":
                if "start-up completed" not in output:
                    failures.append(f"{what}: start-up did not complete after the click on Accept\n{output}")
                if any_near(rows, ACCEPT_BUTTON[0] - 60, ACCEPT_BUTTON[1] - 10, ACCEPT_BUTTON[0] + 60,
                            ACCEPT_BUTTON[1] + 10, ACCEPT_COLOUR):
                    failures.append(f"{what}: the consent window is still shown after the click on Accept")
            if "records saved: " not in output:
                failures.append(f"{what}: the quit save did not run\n{output}")
    for f in failures:
        print("FAILED:", f)
    print("window test:", "failed" if failures else "passed")
    return 1 if failures else 0


def main():
    if len(sys.argv) >= 3 and sys.argv[1] == "--inner":
        return inner(sys.argv[2])
    missing = [tool for tool in ("xvfb-run", "xdotool") if shutil.which(tool) is None]
    if missing:
        print(f"window test skipped: {' and '.join(missing)} not installed (scripts/debian-packages.txt lists them)")
        return SKIPPED
    return subprocess.run(["xvfb-run", "-a", "-s", "-screen 0 720x1280x24", sys.executable, os.path.abspath(__file__),
                           "--inner", sys.argv[1]]).returncode


if __name__ == "__main__":
    sys.exit(main())
