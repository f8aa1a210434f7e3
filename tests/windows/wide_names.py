"""A replay named in Greek, Cyrillic and Chinese letters, under Wine in a bare X server
(xvfb-run): `--record` writes the run to that very name; `--play` with the name, and the name
alone (as Explorer opens a file, or a file dropped on the exe), play the run back to the same
bombs and back to the menu. The letters lie outside the code page that main's argv is given in,
where they would come out as question marks and name no file.
Usage: wide_names.py VORTAN.EXE CLOSE-REQUEST ASSET-DIR"""

import os
import shutil
import subprocess
import sys
import tempfile
import time

sys.dont_write_bytecode = True  # no cache of the imported tests left in the source tree
here = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(here, "..", "window"))
sys.path.insert(0, here)
from wine_window import game_folder, settled, window_off
from xsession import (START_MIDDLE, Game, check, fail, read_bmp, shown_window, to_screen,
                      wait_for, xdotool)

NAME = "Πτήση-полёт-飞行.replay"


ENV = dict(os.environ, WINEDEBUG="-all", LC_ALL="C.UTF-8")


def windows_path(path):
    """The name a Windows program is given for a path of this machine (Z:\\...)."""
    return subprocess.run(["winepath", "-w", path], env=ENV, capture_output=True, text=True,
                          check=True).stdout.strip()


def start(exe, args, config):
    os.makedirs(config)
    # The name goes to Wine as UTF-8, whatever locale the tests were started in.
    return Game("wine", config=config, args=[exe, *args],
                extra_env={"WINEDEBUG": "-all", "LC_ALL": "C.UTF-8"})


def running_until(game, what, predicate, timeout):
    """Waits as wait_for does, but a game that has ended fails at once with what it said."""
    def done():
        if game.process.poll() is not None:
            fail(f"the game ended (status {game.process.returncode}) before {what}:\n"
                 + game.errors())
        return predicate()
    return wait_for(what, done, timeout)


def count(game, sound):
    return game.sound_log().count(sound)


def record(exe, close_request, menu, replay, config):
    # The default keys, Down among the bomb keys, whatever an earlier test chose in this prefix.
    settings = os.path.join(game_folder(ENV), "settings")
    if os.path.exists(settings):
        os.remove(settings)
    game = start(exe, ["--record", windows_path(replay)], config)
    try:
        running_until(game, "the splash", lambda: shown_window("Vortan"), 60)
        xdotool("key", "space")
        running_until(game, "the menu music",
                      lambda: count(game, "sound: start menumusic looped") == 1, 30)
        off = settled(lambda: window_off("VORTAN", menu, 798, 600), lambda off: off < 3)
        check(off < 3, f"a key brings the menu (off by {off:.2f} on average)")
        window = shown_window("VORTAN")
        xdotool("mousemove", *to_screen(window, *START_MIDDLE))
        xdotool("click", "1")
        running_until(game, "play to begin",
                      lambda: count(game, "sound: start biplansound looped") == 1, 30)
        xdotool("keydown", "Down")
        running_until(game, "a bomb", lambda: count(game, "sound: start bombsound") > 0, 10)
        time.sleep(1)
        xdotool("keyup", "Down")
        xdotool("key", "Escape")
        running_until(game, "the menu music again",
                      lambda: count(game, "sound: start menumusic looped") == 2, 10)
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(30, "the recording's close request")
        return count(game, "sound: start bombsound")
    finally:
        game.kill()


def play(exe, close_request, args, bombs, config, how):
    game = start(exe, args, config)
    try:
        # The playback passes the splash by itself and ends on the menu, as the run did.
        running_until(game, f"{how}: the run's end on the menu",
                      lambda: count(game, "sound: start menumusic looped") == 2, 90)
        played = count(game, "sound: start bombsound")
        check(played == bombs, f"{how}: the run plays back with its {bombs} bombs ({played})")
        window = shown_window("VORTAN")
        check(window is not None, f"{how}: the game window is on the screen")
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(30, f"{how}: the close request")
    finally:
        game.kill()


def main():
    exe, close_request, assets = sys.argv[1:4]
    menu = read_bmp(os.path.join(assets, "menu.bmp"))
    folder = tempfile.mkdtemp(prefix="vortan-wide-")
    try:
        replay = os.path.join(folder, NAME)
        bombs = record(exe, close_request, menu, replay, os.path.join(folder, "record"))
        check(bombs > 0, f"bombs fell while recording ({bombs})")
        check(NAME in os.listdir(folder), f"--record wrote the run as {NAME}: {os.listdir(folder)}")
        with open(replay, encoding="utf-8") as f:
            text = f.read()
        check(text.startswith("# ") and "\nversion " in text and "\nkeys " in text,
              "the file holds a run: the game's version and its key table")
        name = windows_path(replay)
        play(exe, close_request, ["--play", name], bombs, os.path.join(folder, "play"),
             "--play")
        play(exe, close_request, [name], bombs, os.path.join(folder, "alone"), "the name alone")
    finally:
        shutil.rmtree(folder, ignore_errors=True)


if __name__ == "__main__":
    main()
