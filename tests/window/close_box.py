"""The game window's close box ends the program in the menu and during play, with status 0 and
within a second. Run under a bare X server (xvfb-run).
Usage: close_box.py GAME CLOSE-REQUEST menu|play"""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, check, wait_for_window, xdotool


def main():
    game_path, close_request, state = sys.argv[1], sys.argv[2], sys.argv[3]
    log = tempfile.NamedTemporaryFile(prefix="vortan-", suffix=".log", delete=False).name
    game = Game(game_path, log)
    try:
        splash = wait_for_window("Vortan")
        # A right click on the splash, or Alt alone: either brings the game window.
        if state == "menu":
            xdotool("mousemove", splash.x + 700, splash.y + 500)
            xdotool("click", "3")
        else:
            xdotool("key", "alt")
        window = wait_for_window("VORTAN")
        if state == "play":
            time.sleep(0.3)
            xdotool("mousemove", window.x + 400, window.y + 150)
            xdotool("click", "1")
            time.sleep(0.5)
            check("sound: start biplansound looped" in game.sound_log(), "play has begun")
        asked = time.monotonic()
        subprocess.run([close_request, window.id], check=True)
        status = game.wait_exit(1)
        took = time.monotonic() - asked
        where = {"menu": "in the menu", "play": "during play"}[state]
        check(status == 0, f"closing the window {where} ends the program with status 0 "
              f"(got {status}) in {took:.2f} s")
    finally:
        game.kill()
        os.unlink(log)


if __name__ == "__main__":
    main()
