"""The Windows download as a player meets it, under Wine in a bare X server (xvfb-run): the zip
holds exactly the game and its README; the game from it shows the splash; a key brings the
menu; OPTIONS shows the options screen, where the bomb key becomes B, written to the settings at
once; START starts play with the bomb count on the HUD; Down releases no bomb and B does, and the
count changes; Esc brings the menu back; the close box ends the game with status 0; its warnings are
in %APPDATA%\\Vortan\\vortan.log as well as on standard error. The sound goes to SDL's dummy
output, so that its calls are traced (Wine here has no sound device; the unit tests check that
the game then plays on in silence and says so once).
Usage: wine_window.py ZIP CLOSE-REQUEST ASSET-DIR [SCREENSHOT.png]"""

import os
import shutil
import subprocess
import sys
import tempfile
import time
import zipfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "window"))
from xsession import (OPTIONS_MIDDLE, START_MIDDLE, check, decode_picture, fail, hold_display,
                      read_bmp, screenshot, shown_window, to_screen, wait_for, wait_for_window,
                      xdotool)


def samples_off(shot, window, picture, width, height):
    """The mean difference of a grid of samples of the window from the picture (0 to 255)."""
    points = [(x, y) for y in range(0, height, 13) for x in range(0, width, 17)]
    return sum(abs(a - b) for x, y in points
               for a, b in zip(shot.at(window.x + x, window.y + y), picture.at(x, y))) / (
        3 * len(points))


def window_off(name, picture, width, height):
    """How far the named window is from the picture, where the window is now: the game places a
    window again once it knows its frame, which under Wine comes some time after it shows."""
    window = shown_window(name)
    if not window:
        return 255.0
    return samples_off(screenshot(), window, picture, min(window.width, width),
                       min(window.height, height))


def hud_columns(shot, window):
    """Per column of the bomb counter's line (10, 460 to 200, 478), its white pixels' rows."""
    return [tuple(y for y in range(460, 478)
                  if min(shot.at(window.x + x, window.y + y)) >= 250) for x in range(10, 200)]


def ink_spans(columns):
    """The runs of columns with ink in them: the glyphs, as (first, last) column indexes."""
    spans, start = [], None
    for i, ink in enumerate(columns + [()]):
        if ink and start is None:
            start = i
        elif not ink and start is not None:
            spans.append((start, i - 1))
            start = None
    return spans


def game_folder(env):
    """The game's folder in this Wine prefix's %APPDATA%, as a path of this machine."""
    def run(*command):
        return subprocess.run(command, env=env, capture_output=True, text=True,
                              check=True).stdout.strip()
    return os.path.join(run("winepath", "-u", run("wine", "cmd", "/c", "echo", "%APPDATA%")),
                        "Vortan")


def settled(measure, good, timeout=30.0):
    """The first measure of the screen that is good, or the last one taken when none was within
    the timeout: a window shows its picture a moment after the event that brings it."""
    deadline = time.monotonic() + timeout
    while True:
        value = measure()
        if good(value) or time.monotonic() >= deadline:
            return value
        time.sleep(0.1)


def main():
    zip_path, close_request, assets = sys.argv[1:4]
    keep_shot = sys.argv[4] if len(sys.argv) > 4 else None
    with zipfile.ZipFile(zip_path) as z:
        names = sorted(n for n in z.namelist() if not n.endswith("/"))
        check(names == ["vortan/README.txt", "vortan/vortan.exe"],
              f"the zip holds vortan/vortan.exe and vortan/README.txt alone: {names}")
        folder = tempfile.mkdtemp(prefix="vortan-windows-")
        z.extractall(folder)
    exe = os.path.join(folder, "vortan", "vortan.exe")
    splash_picture = decode_picture(os.path.join(assets, "splash.jpg"))
    menu = read_bmp(os.path.join(assets, "menu.bmp"))

    keeper = hold_display()
    log_path = os.path.join(folder, "stderr.log")
    log = open(log_path, "w")
    # The sound calls are traced on standard error.
    env = dict(os.environ, VORTAN_NO_ERROR_BOX="1", VORTAN_TRACE_SOUND="1", WINEDEBUG="-all",
               SDL_AUDIODRIVER="dummy")
    # The log is begun anew by this run; an earlier run's must not pass for it. The settings too:
    # the game starts with the defaults, and the options screen below changes the bomb key.
    settings_folder = game_folder(env)
    settings_path = os.path.join(settings_folder, "settings")
    for name in ("vortan.log", "settings"):
        if os.path.exists(os.path.join(settings_folder, name)):
            os.remove(os.path.join(settings_folder, name))
    game = subprocess.Popen(["wine", exe], env=env, stdout=log, stderr=log,
                            stdin=subprocess.DEVNULL)

    def lines():
        with open(log_path) as f:
            return [line.strip() for line in f]

    def sounds():
        return [line for line in lines() if line.startswith("sound: ")]

    def settings_text():
        try:
            with open(settings_path, encoding="utf-8", errors="replace") as f:
                return f.read()
        except OSError:
            return ""

    try:
        wait_for_window("Vortan", timeout=60)
        off = settled(lambda: window_off("Vortan", splash_picture, 798, 595), lambda off: off < 3)
        check(off < 3, f"the splash shows its picture (off by {off:.2f} on average)")

        xdotool("key", "space")
        wait_for_window("VORTAN", timeout=30)
        wait_for("the menu music", lambda: "sound: start menumusic looped" in sounds(), 30)
        off = settled(lambda: window_off("VORTAN", menu, 798, 600), lambda off: off < 3)
        check(off < 3, f"a key brings the menu (off by {off:.2f} on average)")
        game_window = shown_window("VORTAN")

        # The options screen, as a player finds it: OPTIONS, then the fifth row (the bomb key),
        # Enter and B; the choice is in the settings in %APPDATA% at once.
        xdotool("mousemove", *to_screen(game_window, *OPTIONS_MIDDLE))
        xdotool("click", "1")
        # The screen covers the menu's panel alone: about 11 from the menu, where the menu itself
        # is within 1.
        off = settled(lambda: window_off("VORTAN", menu, 798, 600), lambda off: off > 5)
        check(off > 5, f"OPTIONS shows the options screen (off the menu by {off:.2f})")
        for _ in range(4):
            xdotool("key", "Down")
        xdotool("key", "Return")
        xdotool("key", "b")
        written = settled(settings_text, lambda text: "bomb-keys=B\n" in text, 10)
        check("bomb-keys=B\n" in written,
              "the bomb key chosen on the options screen is written to the settings at once")
        xdotool("key", "Escape")
        # OPTIONS is tinted now, and the legend names B: allow for them.
        off = settled(lambda: window_off("VORTAN", menu, 798, 600), lambda off: off < 8)
        check(off < 8, f"Esc brings the menu back from the options (off by {off:.2f} on average)")

        xdotool("mousemove", *to_screen(game_window, *START_MIDDLE))
        xdotool("click", "1")
        wait_for("play to begin", lambda: "sound: start biplansound looped" in sounds(), 30)
        before = settled(lambda: hud_columns(screenshot(), game_window),
                         lambda columns: sum(map(len, columns)) >= 40)
        if keep_shot:
            subprocess.run(["import", "-window", "root", "-crop",
                            f"{game_window.width}x{game_window.height}+{game_window.x}+"
                            f"{game_window.y}", keep_shot], check=True)
        check(sum(map(len, before)) >= 40, "the bomb count is written in white at (10, 460)")

        bombs = sounds().count("sound: start bombsound")
        # Held, as a player holds it: the plane reads the keys held at each tick. Down is no
        # bomb key any more; B is.
        xdotool("keydown", "Down")
        time.sleep(1)
        xdotool("keyup", "Down")
        check(sounds().count("sound: start bombsound") == bombs, "Down releases no bomb now")
        xdotool("keydown", "b")
        wait_for("a bomb", lambda: sounds().count("sound: start bombsound") > bombs, 10)
        xdotool("keyup", "b")
        after = settled(lambda: hud_columns(screenshot(), game_window),
                        lambda columns: columns != before)
        changed = [i for i in range(len(before)) if before[i] != after[i]]
        # "Bombs release: 0" becomes "Bombs release: 1": the words before the digit stay.
        words = [span for span in ink_spans(before) if changed and span[1] < changed[0]]
        check(changed and len(words) >= 12,
              f"B releases a bomb: the count changes after {len(words)} glyphs that stay "
              f"(columns {changed[:3]}...{changed[-3:]} changed)")

        starts = sounds().count("sound: start menumusic looped")
        xdotool("key", "Escape")
        wait_for("the menu music again",
                 lambda: sounds().count("sound: start menumusic looped") > starts, 10)
        off = settled(lambda: samples_off(screenshot(), game_window, menu, 798, 600),
                      lambda off: off < 8)
        # The Start area is tinted now: allow for it.
        check(off < 8, f"Esc brings the menu back (off by {off:.2f} on average)")

        subprocess.run([close_request, game_window.id], check=True)
        try:
            status = game.wait(timeout=30)
        except subprocess.TimeoutExpired:
            fail("the close box did not end the game within 30 s")
        check(status == 0, f"the close box ends the game with status 0 (got {status})")

        # The windowed program's warnings, which no console shows, are in its log as well.
        log.flush()
        said = [line for line in lines() if line.startswith("vortan: ")]
        log_file = os.path.join(settings_folder, "vortan.log")
        check(os.path.exists(log_file), f"the game writes its log {log_file}")
        with open(log_file, encoding="utf-8", errors="replace") as f:
            logged = [line.strip() for line in f]
        check(logged == said, f"the log holds the game's warnings, as standard error: {logged}")
    finally:
        if game.poll() is None:
            game.kill()
            game.wait()
        keeper.kill()
        keeper.wait()
        log.close()
        if os.environ.get("VORTAN_KEEP_LOG"):
            print(open(log_path).read())
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
