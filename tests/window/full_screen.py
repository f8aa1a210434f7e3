"""Alt+Enter and F11 take the game window to the whole screen and back: the picture fills the
screen scaled and centred on black (by a whole factor from twice its size up, smoothly below),
START clicked at its scaled place plays, and the choice is remembered for the next start.
Back in its window, the window is where it was, framed, with the keyboard focus.
Run in an X server (xvfb-run) whose screen size the test reads, bare or under a window manager:
with one, the window manager knows the window is full screen.
Usage: full_screen.py GAME CLOSE-REQUEST ASSET-DIR [round_trips|window_manager_gone]
round_trips: F11 a hundred times there and back, and the window ends where it started.
window_manager_gone: on a bare server where a window manager that died left its name on the root
window, F11 still covers the screen."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (START_MIDDLE, Game, check, fitted, focused_window, hold_display, read_bmp,
                      screen_size, screenshot, shown_window, to_screen, wait_for,
                      wait_for_placed_window, wait_for_window, window_manager, xdotool)

BLACK = (0, 0, 0)


def wait_for_geometry(what, predicate, window=None, timeout=10.0):
    """The game window once it is as the predicate wants; with `window`, that one is watched."""
    last = [None]

    def matching():
        last[0] = window.now() if window else shown_window("VORTAN")
        return last[0] if last[0] and predicate(last[0]) else None
    return wait_for(what, matching, timeout,
                    lambda: f"the window at {geometry(last[0])}" if last[0] else "no window shown")


def skipped(x, y):
    """The menu's tinted areas and its labels, which the picture file does not hold."""
    return (300 <= x < 470 and 130 <= y < 300) or (290 <= x < 520 and 535 <= y < 565) or y >= 598


def black_margins(shot):
    """The columns and rows of black round what the screen shows (left, right, top, bottom);
    the menu picture has no black edge of its own."""
    def run(pixels):
        count = 0
        for p in pixels:
            if p != BLACK:
                break
            count += 1
        return count
    rows, columns = range(shot.height), range(shot.width)
    return (min(run(shot.rows[y]) for y in rows),
            min(run(reversed(shot.rows[y])) for y in rows),
            min(run(shot.at(x, y) for y in rows) for x in columns),
            min(run(shot.at(x, y) for y in reversed(rows)) for x in columns))


def picture_findings(window, menu):
    """What the screen shows of the menu, each finding a (holds, message) pair."""
    shot = screenshot()
    findings = []
    left, right, top, bottom = black_margins(shot)
    findings.append((abs(left - right) <= 1 and abs(top - bottom) <= 1,
                     f"the picture is centred on the screen: black {left} left, {right} right, "
                     f"{top} above, {bottom} below"))
    left, top, w, h = fitted(window)
    whole = w % 798 == 0 and w // 798 >= 2
    # Black all round the picture, where there is room beside it.
    border = [(x, y) for x in (0, left - 1) if left > 0 for y in range(0, window.height, 37)]
    border += [(x, y) for x in (left + w, window.width - 1) if left + w < window.width
               for y in range(0, window.height, 37)]
    border += [(x, y) for y in (0, top - 1) if top > 0 for x in range(0, window.width, 37)]
    border += [(x, y) for y in (top + h, window.height - 1) if top + h < window.height
               for x in range(0, window.width, 37)]
    findings.append((all(shot.at(window.x + x, window.y + y) == BLACK for x, y in border),
                     f"black beside the picture ({len(border)} points)"))
    wrong, total = [], 0
    for py in range(3, 598, 23):
        for px in range(3, 795, 17):
            if skipped(px, py):
                continue
            total += 1
            if whole:
                factor = w // 798
                # Every pixel of the square shows the picture's pixel.
                got = {shot.at(window.x + left + px * factor + i, window.y + top + py * factor + j)
                       for i in range(factor) for j in range(factor)}
                if got != {menu.at(px, py)}:
                    wrong.append((px, py, got, menu.at(px, py)))
            else:
                sx = window.x + left + (px * w + w // 2) // 798
                sy = window.y + top + (py * h + h // 2) // 602
                got = shot.at(sx, sy)
                near = [menu.at(px + i, py + j) for i in (-1, 0, 1) for j in (-1, 0, 1)]
                if any(not min(n[c] for n in near) - 8 <= got[c] <= max(n[c] for n in near) + 8
                       for c in range(3)):
                    wrong.append((px, py, got, menu.at(px, py)))
    allowed = 0 if whole else total // 100
    findings.append((len(wrong) <= allowed,
                     f"the menu picture fills its place at {left}, {top}, {w} x {h} "
                     f"({'whole factor' if whole else 'smooth'}; {len(wrong)} of {total} samples "
                     f"wrong{': ' + str(wrong[:3]) if wrong else ''})"))
    return findings


def check_picture(window, menu):
    """The screen shows the menu filling it, once the game has drawn its first frame there."""
    findings = [[]]

    def right():
        findings[0] = picture_findings(window, menu)
        return all(holds for holds, _ in findings[0])
    wait_for("the menu picture to fill the screen", right, timeout=5,
             seen=lambda: "; ".join(message for holds, message in findings[0] if not holds))
    for _, message in findings[0]:
        print("ok: " + message)


def settings_say(config):
    path = os.path.join(config, "vortan", "settings")
    if not os.path.exists(path):
        return []
    with open(path) as f:
        return [line.strip() for line in f if line.startswith("fullscreen")]


def geometry(window):
    return (window.x, window.y, window.width, window.height)


def check_focus(window, what):
    check(focused_window() == window.id, f"{what}: the game window has the keyboard focus")


def check_full_screen(window, managed, what):
    """No frame, and a window manager that knows the window is full screen."""
    if managed:
        check("_NET_WM_STATE_FULLSCREEN" in window.states(),
              f"{what}: the window manager knows the window is full screen ({window.states()})")
        check(window.frame_extents() in (None, (0, 0, 0, 0)),
              f"{what}: no frame ({window.frame_extents()})")
    else:
        check(window.motif_decorations() == 0,
              f"{what}: no frame (decorations asked: {window.motif_decorations()})")
    check_focus(window, what)


def check_windowed(window, managed, where, what):
    check(geometry(window) == where, f"{what}: the window is back where it was ({where})")
    if managed:
        check("_NET_WM_STATE_FULLSCREEN" not in window.states(),
              f"{what}: the window manager knows the window is in its frame")
        extents = window.frame_extents() or (0, 0, 0, 0)
        check(min(extents) >= 1, f"{what}: framed ({extents})")
    else:
        check(window.motif_decorations() == 1, f"{what}: the window asks for its frame again")
    check_focus(window, what)


class Screen:
    def __init__(self):
        self.width, self.height = screen_size()

    def covered(self, window):
        return geometry(window) == (0, 0, self.width, self.height)


def switch(key, predicate, what, window=None):
    xdotool("key", key)
    return wait_for_geometry(what, predicate, window)


def main_case(game_path, close_request, assets, managed):
    menu = read_bmp(os.path.join(assets, "menu.bmp"))
    screen = Screen()
    game = Game(game_path)
    try:
        wait_for_window("Vortan")
        xdotool("key", "space")
        window = wait_for_placed_window("VORTAN")
        windowed = geometry(window)
        check(windowed[2:] == (798, 602), f"the game window opens at 798 x 602: {windowed}")
        time.sleep(0.3)
        window = switch("alt+Return", screen.covered, "the window to cover the screen")
        print(f"ok: Alt+Enter: the window covers the {screen.width} x {screen.height} screen")
        check_full_screen(window, managed, "Alt+Enter")
        check_picture(window, menu)
        wait_for("the choice to be written down",
                 lambda: settings_say(game.config) == ["fullscreen=1"], timeout=2)
        print("ok: the choice is written down")
        xdotool("mousemove", *to_screen(window, *START_MIDDLE))
        xdotool("click", "1")
        wait_for("play to begin", lambda: "sound: start biplansound looped" in game.sound_log())
        print("ok: START clicked at its scaled place plays")

        window = switch("alt+Return", lambda w: geometry(w) == windowed, "the window to come back")
        check_windowed(window, managed, windowed, "Alt+Enter again")
        wait_for("the choice to be written down",
                 lambda: settings_say(game.config) == ["fullscreen=0"], timeout=2)
        print("ok: back, and written down")
        window = switch("F11", screen.covered, "F11 to cover the screen")
        check_full_screen(window, managed, "F11")
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(1, "the close box in full screen")
    finally:
        game.kill()

    # The next start opens the game window on the whole screen; F11 brings it into its window.
    again = Game(game_path, config=game.config)
    try:
        wait_for_window("Vortan")
        xdotool("key", "space")
        window = wait_for_geometry("the remembered full screen", screen.covered)
        print("ok: the next start opens the game window covering the screen")
        check_full_screen(window, managed, "the remembered full screen")
        window = switch("F11", lambda w: geometry(w) == windowed,
                        f"F11 to bring the window to {windowed}, where the first start had it")
        check_windowed(window, managed, windowed, "F11 after a start in full screen")
        subprocess.run([close_request, window.id], check=True)
        again.ends_within(1, "the close box")
    finally:
        again.kill()


def round_trips_case(game_path, managed, trips=100):
    screen = Screen()
    game = Game(game_path)
    try:
        wait_for_window("Vortan")
        xdotool("key", "space")
        window = wait_for_placed_window("VORTAN")
        start = geometry(window)
        time.sleep(0.3)
        for trip in range(1, trips + 1):
            switch("F11", screen.covered, f"F11 to cover the screen (trip {trip})", window)
            # Each time back exactly where it started: a window that crept would show here first.
            window = switch("F11", lambda w: geometry(w) == start,
                            f"F11 to bring the window back to {start} (trip {trip})", window)
        check_windowed(window, managed, start, f"{trips} round trips of F11")
    finally:
        game.kill()


def window_manager_gone_case(game_path, close_request):
    keeper = hold_display()  # the server keeps its properties when openbox goes
    openbox = subprocess.Popen(["openbox", "--sm-disable"], stdout=subprocess.DEVNULL,
                               stderr=subprocess.DEVNULL)
    wait_for("openbox to take the display", window_manager)
    openbox.kill()
    openbox.wait()
    left = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], capture_output=True,
                          text=True).stdout
    check("window id" in left and not window_manager(),
          f"the dead window manager's name is left on the root window: {left.strip()}")
    screen = Screen()
    game = Game(game_path)
    try:
        wait_for_window("Vortan")
        xdotool("key", "space")
        window = wait_for_placed_window("VORTAN")
        windowed = geometry(window)
        time.sleep(0.3)
        window = switch("F11", screen.covered, "F11 to cover the screen")
        check_full_screen(window, False, "F11")
        window = switch("F11", lambda w: geometry(w) == windowed, "F11 to come back")
        check_windowed(window, False, windowed, "F11 again")
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(1, "the close box")
    finally:
        game.kill()
        keeper.kill()
        keeper.wait()


def main():
    game_path, close_request, assets = sys.argv[1:4]
    managed = window_manager()
    print("under a window manager" if managed else "on a bare X server")
    if sys.argv[4:] == ["round_trips"]:
        round_trips_case(game_path, managed)
    elif sys.argv[4:] == ["window_manager_gone"]:
        window_manager_gone_case(game_path, close_request)
    else:
        main_case(game_path, close_request, assets, managed)


if __name__ == "__main__":
    main()
