#!/usr/bin/env python3
"""Plays a mission in the real window, as a new player would, with xdotool clicks and keys.

Starts an X server of its own (Xvfb), the game in a scratch copy of the game folder, and goes
from the main menu through NEW MISSION, the difficulty, the scenario (CAVOUR DEFENSE), the
introduction, a destroyer bought, the mission picture and the battle, where every unit stands
each turn and fires at what it finds, to the end screen, the name entry, the score tables and
back to the menu, then EXIT GAME. A picture of every screen goes to OUT (default
build/window-play/). Usage: scripts/window-play.py [build-dir] [out-dir]
"""
import os
import shutil
import signal
import struct
import subprocess
import sys
import tempfile
import time
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
BUILD = os.path.abspath(sys.argv[1]) if len(sys.argv) > 1 else os.path.join(ROOT, "build")
OUT = os.path.abspath(sys.argv[2]) if len(sys.argv) > 2 else os.path.join(BUILD, "window-play")
DISPLAY = ":%d" % (90 + os.getpid() % 100)
W, H = 800, 600


def run(*args, **kw):
    return subprocess.run(list(args), check=True, capture_output=True, text=True, **kw).stdout


def xdo(*args):
    return run("xdotool", *map(str, args), env=dict(os.environ, DISPLAY=DISPLAY))


def grab():
    """The window's pixels as rows of (r, g, b), through xwd."""
    data = subprocess.run(["xwd", "-id", window, "-silent"], check=True, capture_output=True,
                          env=dict(os.environ, DISPLAY=DISPLAY)).stdout
    f = struct.unpack(">25I", data[0:100])
    header_size, width, bytes_per_line, ncolors = f[0], f[4], f[12], f[19]
    pixels = data[header_size + ncolors * 12:]
    step = bytes_per_line // width
    rows = []
    for y in range(H):
        line = pixels[y * bytes_per_line:(y + 1) * bytes_per_line]
        rows.append([(line[x * step + 2], line[x * step + 1], line[x * step]) for x in range(W)])
    return rows


def save_png(rows, name):
    raw = b"".join(b"\0" + bytes(c for px in row for c in px) for row in rows)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body))

    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", W, H, 8, 2, 0, 0, 0)) +
           chunk(b"IDAT", zlib.compress(raw, 6)) + chunk(b"IEND", b""))
    with open(os.path.join(OUT, name), "wb") as fh:
        fh.write(png)


shots = []


def shot(name):
    rows = grab()
    n = len(shots) + 1
    save_png(rows, "%02d-%s.png" % (n, name))
    shots.append(name)
    return rows


def click(x, y, button=1, pause=0.35):
    xdo("mousemove", "--window", window, x, y)
    xdo("click", button)
    time.sleep(pause)


def key(name, pause=0.15):
    xdo("key", "--window", window, name)
    time.sleep(pause)


def count(rows, y, colour, tolerance=40):
    return sum(1 for px in rows[y] if all(abs(a - b) <= tolerance for a, b in zip(px, colour)))


def is_end_screen(rows):
    # The loss tables' red rule across the screen at y 573.
    return count(rows, 573, (255, 0, 0), 10) > 700


def is_score_tables(rows):
    # The silver rows of the table, right across the screen.
    return count(rows, 63 + 34 + 4, (192, 192, 192), 8) > 700


def enemy_cells(rows):
    """The cells of the map view that show a computer unit's red mark."""
    cells = []
    for cy in range(14):
        for cx in range(14):
            red = 0
            for y in range(cy * 42, cy * 42 + 42, 2):
                for x in range(cx * 42, cx * 42 + 42, 2):
                    r, g, b = rows[y][x]
                    red += r > 200 and g < 50 and b < 50
            if red >= 4:
                cells.append((cx, cy))
    return cells


def minimap_box(rows):
    """The small map's extent: its blue sea and green land."""
    xs, ys = [], []
    for y in range(3, 203, 2):
        for x in range(592, 792, 2):
            if rows[y][x] in ((0, 0, 255), (0, 128, 0)):
                xs.append(x)
                ys.append(y)
    return (min(xs), min(ys), max(xs), max(ys)) if xs else None


def look_round(rows, card):
    box = minimap_box(rows)
    if box is None:
        return
    x0, y0, x1, y1 = box
    for fy in (0.15, 0.5, 0.85):
        for fx in (0.15, 0.5, 0.85):
            click(int(x0 + fx * (x1 - x0)), int(y0 + fy * (y1 - y0)), pause=0.3)
            view = grab()
            for cx, cy in enemy_cells(view):
                click(cx * 42 + 21, cy * 42 + 21, button=3, pause=0.2)
                if region(grab(), 592, 200, 790, 230) != card:
                    return


def region(rows, x0, y0, x1, y1):
    return [rows[y][x0:x1] for y in range(y0, y1)]


def main():
    global win_x, win_y, window
    os.makedirs(OUT, exist_ok=True)
    for f in os.listdir(OUT):
        if f.endswith(".png"):
            os.remove(os.path.join(OUT, f))
    game = tempfile.mkdtemp(prefix="ironwake-window-")
    # Links to the shipped files; the score tables the run writes are its own.
    src = os.path.join(BUILD, "game")
    for dirpath, dirnames, filenames in os.walk(src):
        rel = os.path.relpath(dirpath, src)
        os.makedirs(os.path.join(game, rel), exist_ok=True)
        for fn in filenames:
            os.symlink(os.path.join(dirpath, fn), os.path.join(game, rel, fn))
    xvfb = subprocess.Popen(["Xvfb", DISPLAY, "-screen", "0", "800x600x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    prog = None
    try:
        time.sleep(1.0)
        prog = subprocess.Popen([os.path.join(BUILD, "ironwake")], cwd=game,
                                env=dict(os.environ, DISPLAY=DISPLAY, SDL_AUDIODRIVER="dummy"))
        window = xdo("search", "--sync", "--name", "Ironwake").split()[0]
        geo = xdo("getwindowgeometry", window)
        pos = geo.split("Position: ")[1].split()[0].split(",")
        win_x, win_y = int(pos[0]), int(pos[1])
        time.sleep(4.0)  # the loading screen
        shot("main-menu")
        click(2 + 85, 49 + 16)                    # NEW MISSION
        time.sleep(1.0)
        shot("difficulty")
        click(328 + 72, 546 + 15)                 # OK
        time.sleep(0.8)
        shot("side-first-row")
        click(27 + 60, 46 + 12)                   # row 1 of the grid (the header row is 1 pixel high)
        for _ in range(32):                        # down to CAVOUR DEFENSE, row 33
            key("Down", 0.3)
        time.sleep(0.5)
        shot("side-cavour-defense")
        click(572 + 108, 560 + 16, pause=1.5)     # START GAME: the introduction sets it up
        shot("introduction")
        click(680 + 40, 436 + 10, pause=0.8)      # PURCHASE
        shot("purchase")
        click(4 + 60, 42 + 20 + 42 * 5 + 20)      # the Destroyer's row (6)
        click(227 + 40, 405 + 16)                 # PURCHASE
        shot("purchase-destroyer-bought")
        click(632 + 82, 563 + 12, pause=0.8)      # FINISH
        shot("introduction-after-purchase")
        click(680 + 40, 546 + 10, pause=1.5)      # OK: the mission picture
        shot("mission-picture")
        click(400, 300, pause=2.0)                # on to the battle: the first turn's summary
        shot("battle-turn-summary")
        key("shift", 0.5)
        rows = shot("battle")
        # The battle: each unit stands; a turn's summary is closed with a key, which the
        # battle screen ignores. The computer's units carry red marks: after each action the
        # cells that show them get a right click, which fires when the unit waits to fire
        # and does nothing otherwise (no move goes to a cell with a visible enemy).
        stands = 0
        stalled = 0
        turns_seen = 0
        deadline = time.time() + 600
        while time.time() < deadline:
            rows = grab()
            if is_end_screen(rows):
                break
            for cx, cy in enemy_cells(rows):
                click(cx * 42 + 21, cy * 42 + 21, button=3, pause=0.05)
            card = region(rows, 592, 200, 790, 230)
            click(592 + 22, 470 + 8, pause=0.1)    # STAND
            stands += 1
            key("shift", 0.1)
            after = grab()
            stalled = stalled + 1 if region(after, 592, 200, 790, 230) == card else 0
            if stalled >= 4:
                # STAND does nothing: the unit waits to fire at a contact out of the view.
                # The view is taken round the map through the small map until a shot lands.
                look_round(after, card)
                stalled = 0
            if stands % 60 == 1:
                turns_seen += 1
                shot("battle-%d" % turns_seen)
        rows = shot("end-screen")
        if not is_end_screen(rows):
            raise SystemExit("the mission did not end")
        click(733 + 33, 12, pause=0.8)            # OK: the score enters the table
        shot("name-entry")
        xdo("type", "--window", window, "Window Player")
        key("Return", 1.0)
        rows = shot("score-tables")
        if not is_score_tables(rows):
            raise SystemExit("no score tables after the name entry")
        click(696 + 48, 7 + 9, pause=0.8)         # the tables' OK
        shot("end-screen-again")
        click(734 + 32, 12, pause=1.0)            # the second OK: back to the menu
        shot("main-menu-again")
        click(4 + 85, 541 + 16, pause=1.0)        # EXIT GAME
        for _ in range(50):
            if prog.poll() is not None:
                break
            time.sleep(0.1)
        print("window play: %d screens, %d stands, exit %s" % (len(shots), stands, prog.poll()))
        if prog.poll() != 0:
            raise SystemExit("the game did not end through EXIT GAME")
    finally:
        if prog and prog.poll() is None:
            prog.kill()
        xvfb.terminate()
        shutil.rmtree(game, ignore_errors=True)


win_x = win_y = 0
window = None
if __name__ == "__main__":
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("stopped"))
    main()
