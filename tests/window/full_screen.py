"""Alt+Enter and F11 take the game window to the whole screen and back: the picture fills the
screen scaled and centred on black (by a whole factor from twice its size up, smoothly below),
START clicked at its scaled place plays, and the choice is remembered for the next start.
Run under a bare X server (xvfb-run) whose screen size the test reads.
Usage: full_screen.py GAME CLOSE-REQUEST ASSET-DIR"""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (START_MIDDLE, Game, check, fail, fitted, read_bmp, screen_size, screenshot,
                      to_screen, wait_for, wait_for_window, windows_named, xdotool)

BLACK = (0, 0, 0)


def shown_window(name):
    return next((w for w in windows_named(name) if w.viewable()), None)


def wait_for_geometry(what, predicate):
    return wait_for(what, lambda: (lambda w: w if w and predicate(w) else None)(
        shown_window("VORTAN")))


def skipped(x, y):
    """The menu's tinted areas and its labels, which the picture file does not hold."""
    return (300 <= x < 470 and 130 <= y < 300) or (290 <= x < 520 and 535 <= y < 565) or y >= 598


def check_picture(window, menu):
    shot = screenshot()
    left, top, w, h = fitted(window)
    whole = w % 798 == 0 and w // 798 >= 2
    print(f"picture at {left}, {top}, {w} x {h} ({'whole factor' if whole else 'smooth'})")
    # Black all round the picture, where there is room beside it.
    border = [(x, y) for x in (0, left - 1) if left > 0 for y in range(0, window.height, 37)]
    border += [(x, y) for x in (left + w, window.width - 1) if left + w < window.width
               for y in range(0, window.height, 37)]
    border += [(x, y) for y in (0, top - 1) if top > 0 for x in range(0, window.width, 37)]
    border += [(x, y) for y in (top + h, window.height - 1) if top + h < window.height
               for x in range(0, window.width, 37)]
    check(all(shot.at(window.x + x, window.y + y) == BLACK for x, y in border),
          f"black beside the picture ({len(border)} points)")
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
    check(len(wrong) <= allowed,
          f"the menu picture fills its place ({len(wrong)} of {total} samples wrong{': ' + str(wrong[:3]) if wrong else ''})")


def settings_say(config):
    path = os.path.join(config, "vortan", "settings")
    with open(path) as f:
        return [line.strip() for line in f if line.startswith("fullscreen")]


def main():
    game_path, close_request, assets = sys.argv[1:4]
    menu = read_bmp(os.path.join(assets, "menu.bmp"))
    width, height = screen_size()
    covering = lambda w: (w.x, w.y, w.width, w.height) == (0, 0, width, height)
    game = Game(game_path)
    try:
        wait_for_window("Vortan")
        xdotool("key", "space")
        window = wait_for_window("VORTAN")
        windowed = (window.x, window.y, window.width, window.height)
        check(windowed[2:] == (798, 602), f"the game window opens at 798 x 602: {windowed}")
        time.sleep(0.3)
        xdotool("key", "alt+Return")
        window = wait_for_geometry("the window to cover the screen", covering)
        print(f"ok: Alt+Enter: the window covers the {width} x {height} screen")
        check(window.motif_decorations() == 0, "full screen: no frame")
        time.sleep(0.5)
        check_picture(window, menu)
        check(settings_say(game.config) == ["fullscreen=1"], "the choice is written down")
        xdotool("mousemove", *to_screen(window, *START_MIDDLE))
        xdotool("click", "1")
        wait_for("play to begin", lambda: "sound: start biplansound looped" in game.sound_log())
        print("ok: START clicked at its scaled place plays")

        xdotool("key", "alt+Return")
        window = wait_for_geometry("the window to come back",
                                   lambda w: (w.x, w.y, w.width, w.height) == windowed)
        check(settings_say(game.config) == ["fullscreen=0"], "Alt+Enter again: back, and written down")
        check(window.motif_decorations() == 1, "back in its window: the frame again")
        xdotool("key", "F11")
        window = wait_for_geometry("F11 to cover the screen", covering)
        print("ok: F11 covers the screen")
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(1, "the close box in full screen")
    finally:
        game.kill()

    # The next start opens the game window on the whole screen.
    again = Game(game_path, config=game.config)
    try:
        wait_for_window("Vortan")
        xdotool("key", "space")
        window = wait_for_geometry("the remembered full screen", covering)
        print("ok: the next start opens the game window covering the screen")
        subprocess.run([close_request, window.id], check=True)
        again.ends_within(1, "the close box")
    finally:
        again.kill()


if __name__ == "__main__":
    main()
