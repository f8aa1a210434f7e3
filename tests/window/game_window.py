"""The game window in an X server (xvfb-run), bare or, for `opens`, under a window manager too. How fast frames go out and what a stopped game
costs are figures of bench/window_figures.sh, not tests: the machine is shared.
Usage: game_window.py GAME CLOSE-REQUEST CASE
CASE: opens               past the splash the window opens with its caption and client size,
                          the keyboard focus and no largest size, frames go out, and a close request ends the program
                          at once with status 0;
      escape_stops_ticks  a key typed on the window reaches the game: Esc stops the frame timer
                          and no frame goes out while it is off, Pause starts it again;
      no_display          without a display the game says so on stderr and ends with status 1."""

import os
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, check, fail, focused_window, past_splash, wait_for, xdotool


def frames_shown(game):
    """The frames and seconds of the "frames N seconds S ..." line."""
    stats = game.stats()
    if "frames" not in stats:
        fail(f"no statistics: {stats}")
    frames, seconds = int(stats["frames"][0]), float(stats["frames"][2])
    print(f"{frames} frames in {seconds} s")
    return frames, stats


def close(game, close_request, window):
    subprocess.run([close_request, window.id], check=True)
    game.ends_within(1, "a close request")


def opens_case(game_path, close_request):
    game = Game(game_path, stats=True)
    try:
        _, window = past_splash()
        check((window.width, window.height) == (798, 602),
              f"the client area is 798 x 602 ({window.width} x {window.height})")
        wait_for("the game window to have the keyboard focus",
                 lambda: focused_window() == window.id, timeout=2)
        print("ok: the game window has the keyboard focus")
        hints = window.size_hints()
        check("maximum size" not in hints,
              f"a window manager may resize and maximise it: no maximum size in {hints.strip()}")
        time.sleep(4)
        close(game, close_request, window)
        frames, _ = frames_shown(game)
        check(frames > 0, "frames went out")
    finally:
        game.kill()


def escape_case(game_path, close_request):
    game = Game(game_path, stats=True)
    try:
        _, window = past_splash()
        time.sleep(2)
        xdotool("key", "Escape")
        time.sleep(3)
        xdotool("key", "Pause")
        time.sleep(1)
        close(game, close_request, window)
        frames, stats = frames_shown(game)
        check(frames > 0, "frames went out")
        # "intervals N median_ms M p99_ms P longest_ms L"
        longest = float(stats["intervals"][6])
        # The 3 s with the timer off, less what the two keys may take to arrive, show as one
        # gap; a loop that kept drawing would show none longer than a few frames.
        check(longest >= 2000,
              f"no frame went out while the timer was off (longest gap {longest} ms)")
    finally:
        game.kill()


def no_display_case(game_path):
    env = {k: v for k, v in os.environ.items()
           if k not in ("DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    result = subprocess.run([game_path], env=env, capture_output=True, text=True, timeout=10)
    check(result.returncode == 1,
          f"without a display: exit status {result.returncode} (1 wanted); {result.stderr}")
    check("Cannot open the display" in result.stderr,
          f"the message is about the display: {result.stderr.strip()}")


def main():
    game, close_request, case = sys.argv[1:4]
    if case == "opens":
        opens_case(game, close_request)
    elif case == "escape_stops_ticks":
        escape_case(game, close_request)
    elif case == "no_display":
        no_display_case(game)
    else:
        fail(f"no case {case}")


if __name__ == "__main__":
    main()
