"""Closing ends the program in every state, with status 0 and within a second: the game window's
close box in the menu, during play, while paused and after landing; and, while only the splash
is shown (it has no close box and ignores a close request), the session's end (SIGTERM). Run in
an X server (xvfb-run), bare or under a window manager. Under the sanitizer build a leak at exit
fails it too.
Usage: close_box.py GAME CLOSE-REQUEST splash|menu|play|pause|landed"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, check, fail, wait_for, wait_for_window, xdotool

# Holding Down and Left from the start, mission 1 lands in about 16 s of play at 60 frames a
# second; a slow build draws fewer frames a second, and the pace follows the frames.
LANDING_TIMEOUT = 120


def main():
    game_path, close_request, state = sys.argv[1], sys.argv[2], sys.argv[3]
    game = Game(game_path)
    try:
        splash = wait_for_window("Vortan")
        if state == "splash":
            subprocess.run([close_request, splash.id], check=True)
            time.sleep(0.5)
            check(game.process.poll() is None, "a close request leaves the splash shown")
            game.process.send_signal(signal.SIGTERM)
            game.ends_within(1, "while the splash is shown, the session's end")
            return

        # A right click on the splash, or Alt alone: either brings the game window.
        if state == "menu":
            xdotool("mousemove", splash.x + 700, splash.y + 500)
            xdotool("click", "3")
        else:
            xdotool("key", "alt")
        window = wait_for_window("VORTAN")
        if state in ("play", "pause", "landed"):
            time.sleep(0.3)
            xdotool("mousemove", window.x + 400, window.y + 150)
            xdotool("click", "1")
            wait_for("play to begin", lambda: "sound: start biplansound looped" in game.sound_log())
        if state == "pause":
            xdotool("key", "Pause")
            wait_for("the engine to stop", lambda: "sound: stop biplansound" in game.sound_log())
        if state == "landed":
            land(game)
            time.sleep(3)  # the roll to a stop takes under a second at 60 frames a second
        subprocess.run([close_request, window.id], check=True)
        where = {"menu": "in the menu", "play": "during play", "pause": "while paused",
                 "landed": "after landing"}[state]
        game.ends_within(1, f"closing the window {where}")
    finally:
        game.kill()


def land(game):
    """Flies with Down and Left held until the plane touches down. The bombs fall where the
    frame times put them, so a run may end in a stack; then Enter starts the mission again."""
    xdotool("keydown", "Down", "keydown", "Left")
    crashes = 0
    deadline = time.monotonic() + LANDING_TIMEOUT
    while "sound: start biplanedown" not in game.sound_log():
        if time.monotonic() > deadline:
            fail(f"no touchdown in {LANDING_TIMEOUT} s ({crashes} crashes)")
        if game.sound_log().count("sound: start biplanexpl") > crashes:
            crashes += 1
            xdotool("key", "Return")
        time.sleep(0.1)
    xdotool("keyup", "Down", "keyup", "Left")
    print(f"landed after {crashes} crashes")


if __name__ == "__main__":
    main()
