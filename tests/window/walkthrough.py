"""The way a player goes through the screens: the splash, the menu with its tint, play, Esc back
to the menu, and Exit. Run in an X server (xvfb-run), bare or under a window manager.
Usage: walkthrough.py GAME ASSET-DIR"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (Game, check, save_ppm, decode_picture, fail, read_bmp, screenshot, wait_for,
                      wait_for_placed_window, wait_for_window, window_manager, windows_named,
                      xdotool)

BUTTON_FACE = (240, 240, 240)
WHITE_KEY = (255, 255, 255)
START = (344, 136, 121, 41)    # Shape1, a rectangle
EXIT = (328, 256, 121, 41)     # Shape2, corners rounded by 10 x 10 ellipses


def in_round_rect(area, x, y):
    left, top, w, h = area
    e = min(w, h) // 4
    cx, cy = min(x - left, left + w - 1 - x), min(y - top, top + h - 1 - y)
    if 2 * cx >= e or 2 * cy >= e:
        return True
    u, v = 2 * cx + 1 - e, 2 * cy + 1 - e
    return u * u + v * v <= e * e


def masked(p):
    return (p[0], 0, 0)


class Client:
    """A window's client area inside a screenshot."""

    def __init__(self, shot, window):
        self.shot, self.window = shot, window

    def at(self, x, y):
        return self.shot.at(self.window.x + x, self.window.y + y)


def wrong_at(wrong):
    return f": {len(wrong)} pixels wrong, first {wrong[:3]}" if wrong else ""


def area_differences(client, area, expected, shape_test=None):
    left, top, w, h = area
    wrong = []
    for y in range(top, top + h):
        for x in range(left, left + w):
            if shape_test and not shape_test(area, x, y):
                continue
            want = expected(x, y)
            if client.at(x, y) != want:
                wrong.append((x, y, client.at(x, y), want))
    return wrong


def check_menu(game_window, menu, start_tinted):
    client = Client(screenshot(), game_window)
    plain = lambda x, y: menu.at(x, y)
    tint = lambda x, y: masked(menu.at(x, y))
    start_want, exit_want = (tint, plain) if start_tinted else (plain, tint)
    wrong = area_differences(client, START, start_want)
    check(not wrong, f"the Start area is {'tinted' if start_tinted else 'plain'}" + wrong_at(wrong))
    wrong = area_differences(client, EXIT, exit_want, in_round_rect)
    check(not wrong, f"the Exit area is {'plain' if start_tinted else 'tinted'}" + wrong_at(wrong))
    corner = client.at(EXIT[0], EXIT[1])
    check(corner == menu.at(EXIT[0], EXIT[1]), "the Exit area's rounded corner is never tinted")
    check(all(client.at(x, y) == BUTTON_FACE for y in (600, 601) for x in range(0, 798, 7)),
          "rows 600 and 601 of the menu show the button face")
    check(all(client.at(797, y) == menu.at(797, y) for y in range(0, 600, 7)),
          "the menu picture is shown unscaled from the top-left")


def opaque_differences(client, picture, left, top, key, columns=range(798), rows=range(602)):
    """The pixels where the picture drawn with its colour key is not what the client shows."""
    wrong = []
    for y in range(picture.height):
        for x in range(picture.width):
            p = picture.at(x, y)
            if p == key or left + x not in columns or top + y not in rows:
                continue
            if client.at(left + x, top + y) != p:
                wrong.append((left + x, top + y))
    return wrong


def check_play_field(game_window, assets):
    shot = screenshot()
    if os.environ.get("VORTAN_KEEP_SHOTS"):
        save_ppm(shot, os.environ["VORTAN_KEEP_SHOTS"])
    client = Client(shot, game_window)
    check(all(client.at(x, y) == (0, 0, 0) for y in (600, 601) for x in range(798)),
          "rows 600 and 601 of the play field are black")
    tree = read_bmp(os.path.join(assets, "tree.bmp"))
    # The ground strip, drawn later, covers the tree's bottom row.
    check(not opaque_differences(client, tree, 70, 402, WHITE_KEY, rows=range(437)),
          "the first tree of the row stands at (70, 402)")
    fuel = read_bmp(os.path.join(assets, "fuel.bmp"))
    check(not opaque_differences(client, fuel, 15, 400, WHITE_KEY, columns=range(15, 70)),
          "the fuel tank stands at (15, 400)")
    ground = read_bmp(os.path.join(assets, "ground.bmp"))
    check(not opaque_differences(client, ground, 0, 437, (0, 128, 128)),
          "the ground strip lies at (0, 437)")
    # The HUD's white letters over pixels of the scene that are not white themselves.
    sky = read_bmp(os.path.join(assets, "bgr.bmp"))
    panel = read_bmp(os.path.join(assets, "pribori.bmp"))
    panel_key = (76, 53, 45)

    def scene(x, y):
        p = panel.at(x, y - 437)
        return sky.at(x, y) if p == panel_key else p
    letters = [(x, y) for y in range(460, 478) for x in range(10, 140)
               if min(client.at(x, y)) >= 250 and min(scene(x, y)) < 250]
    check(len(letters) >= 40, f"the bomb count is written in white at (10, 460): "
          f"{len(letters)} white pixels")
    check(not [(x, y) for y in range(440, 458) for x in range(10, 140)
               if min(client.at(x, y)) >= 250 and min(scene(x, y)) < 250],
          "nothing white is written above (10, 460)")


def check_icon(window, icon):
    shown = window.icon()
    want = (icon.width, icon.height, [p + (255,) for row in icon.rows for p in row])
    check(shown == want, f'the window "{window.name}" has the 32 x 32 icon')


def main():
    game_path, assets = sys.argv[1], sys.argv[2]
    menu = read_bmp(os.path.join(assets, "menu.bmp"))
    splash_picture = decode_picture(os.path.join(assets, "splash.jpg"))
    icon = decode_picture(os.path.join(assets, "icon.bmp"))
    log = tempfile.NamedTemporaryFile(prefix="vortan-", suffix=".log", delete=False).name
    game = Game(game_path, log)
    try:
        splash = wait_for_window("Vortan")
        check((splash.width, splash.height) == (799, 595), "the splash is 799 x 595")
        check((splash.x, splash.y) == ((1024 - 799) // 2, (768 - 595) // 2),
              "the splash is centred on the screen")
        check(splash.motif_decorations() == 0, "the splash asks for no frame or title bar")
        check_icon(splash, icon)
        time.sleep(0.3)
        client = Client(screenshot(), splash)
        samples = [(x, y) for y in range(0, 595, 13) for x in range(0, 799, 17)]
        off = sum(abs(a - b) for x, y in samples
                  for a, b in zip(client.at(x, y), splash_picture.at(x, y))) / (3 * len(samples))
        check(off < 3, f"the splash shows its picture unscaled from the top-left "
              f"(mean difference {off:.2f})")
        check(any(client.at(x, y) != (0, 0, 0) for x, y in samples), "the splash is not blank")
        check(any(line == "sound: start menumusic looped" for line in game.sound_log()),
              "the menu music plays while the splash is shown")
        check(not [w for w in windows_named("VORTAN") if w.viewable()],
              "the game window stays hidden behind the splash")

        xdotool("key", "shift")
        game_window = wait_for_placed_window("VORTAN")
        wait_for("the splash to go", lambda: not splash.viewable())
        check((game_window.width, game_window.height) == (798, 602),
              "the game window's client area is 798 x 602")
        print(f"ok: the game window, its frame included, is centred ({game_window.outer()})")
        check(game_window.motif_decorations() == 1, "the game window asks for a frame")
        if window_manager():
            check(min(game_window.frame_extents() or (0,)) >= 1,
                  f"the window manager framed it ({game_window.frame_extents()})")
        hints = game_window.size_hints()
        check("maximum size" not in hints,
              "the game window may be resized and maximised by a window manager")
        check_icon(game_window, icon)
        time.sleep(0.5)
        check_menu(game_window, menu, start_tinted=False)
        xdotool("key", "a")
        time.sleep(0.2)
        check(not splash.viewable() and game.process.poll() is None,
              "a key on the menu does not bring the splash back")

        xdotool("mousemove", game_window.x + 400, game_window.y + 150)
        time.sleep(0.3)
        xdotool("mousemove", game_window.x + 600, game_window.y + 400)
        time.sleep(0.3)
        check_menu(game_window, menu, start_tinted=True)

        stops_before = game.sound_log().count("sound: stop menumusic")
        xdotool("mousemove", game_window.x + 400, game_window.y + 150)
        xdotool("click", "3")
        time.sleep(0.5)
        check(game.sound_log().count("sound: stop menumusic") > stops_before,
              "Start stops the menu music")
        check(any(line == "sound: start biplansound looped" for line in game.sound_log()),
              "the engine sound starts")
        check_play_field(game_window, assets)

        starts_before = game.sound_log().count("sound: start menumusic looped")
        xdotool("key", "Escape")
        time.sleep(0.5)
        check(game.sound_log().count("sound: start menumusic looped") > starts_before,
              "Esc starts the menu music again")
        check_menu(game_window, menu, start_tinted=True)
        # The timer is off now: only the repaint of the tint itself can show it.
        xdotool("mousemove", game_window.x + 390, game_window.y + 275)
        time.sleep(0.3)
        check_menu(game_window, menu, start_tinted=False)

        xdotool("click", "1")
        status = game.wait_exit(2)
        check(status == 0, f"Exit ends the program with status 0 (got {status})")
    finally:
        game.kill()
        os.unlink(log)


if __name__ == "__main__":
    main()
