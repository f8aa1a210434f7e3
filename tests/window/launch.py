"""The game started as a hostile desktop would start it, each way in its own X server: screens of
30 and 16 bits per pixel, standard error closed or a pipe nobody reads, a screen smaller than
the window (bare or under a window manager), a display that nobody serves, and the session's signals during play.
Usage: launch.py GAME CLOSE-REQUEST ASSET-DIR CASE
CASE: deep_colour, high_colour, stderr_closed, stderr_dead_pipe, small_screen,
      unreachable_display, sigterm_in_play, sigint_in_play"""

import os
import signal
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (Game, check, fail, past_splash, read_bmp, screen_size, screenshot,
                      start_play, wait_for, wait_for_placed_window, wait_for_window, xdotool)


def check_menu_shown(window, menu):
    """The menu picture fills the client area, within what the screen's pixel depth keeps."""
    shot = screenshot()
    wrong, total = 0, 0
    for y in range(5, 540, 31):
        for x in range(5, 790, 29):
            if 300 <= x < 470 and 130 <= y < 300:
                continue  # the Start and Exit areas: one of them is tinted
            total += 1
            want = menu.at(x, y)
            got = shot.at(window.x + x, window.y + y)
            wrong += any(abs(a - b) > 12 for a, b in zip(got, want))
    check(wrong <= total // 50, f"the menu shows ({wrong} of {total} sampled pixels differ)")


def depth_case(game_path, assets):
    game = Game(game_path)
    try:
        _, window = past_splash()
        time.sleep(0.5)
        check_menu_shown(window, read_bmp(os.path.join(assets, "menu.bmp")))
        start_play(game, window)
        print("ok: START plays")
        # Keys reach the window, which SDL may have made anew for its renderer.
        xdotool("key", "Pause")
        wait_for("Pause to stop the engine", lambda: "sound: stop biplansound" in game.sound_log())
        print("ok: a key reaches the game window")
    finally:
        game.kill()


def stderr_case(game_path, close_request, how):
    # The disk audio driver writes a line of warning to stderr as the sound output opens.
    game = Game(game_path, stderr=how, extra_env={"SDL_AUDIODRIVER": "disk",
                                                    "SDL_DISKAUDIOFILE": "/dev/null"})
    try:
        _, window = past_splash()
        print(f"ok: stderr {how}: the game window comes after the splash")
        time.sleep(1)
        check(game.process.poll() is None, f"stderr {how}: the game runs on")
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(1, f"stderr {how}: the close box")
    finally:
        game.kill()


def small_screen_case(game_path):
    width, height = screen_size()
    game = Game(game_path)
    try:
        splash = wait_for_window("Vortan")
        for w in [splash]:
            check(0 <= w.x and 0 <= w.y and w.x + w.width <= width and w.y + w.height <= height,
                  f"the splash ({w.width} x {w.height} at {w.x}, {w.y}) lies on the "
                  f"{width} x {height} screen")
        xdotool("key", "space")
        window = wait_for_placed_window("VORTAN")
        x, y, w, h = window.outer()
        check(0 <= x and 0 <= y and x + w <= width and y + h <= height,
              f"the game window, its frame included ({w} x {h} at {x}, {y}), lies on the "
              f"{width} x {height} screen")
        start_play(game, window)
        print("ok: START, clicked where the shrunk picture shows it, plays")
    finally:
        game.kill()


def unreachable_case(game_path):
    number = next(n for n in range(73, 200) if not os.path.exists(f"/tmp/.X11-unix/X{n}"))
    display = f":{number}"
    env = {k: v for k, v in os.environ.items() if k not in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER")}
    env["DISPLAY"] = display
    result = subprocess.run([game_path], env=env, capture_output=True, text=True, timeout=20)
    check(result.returncode == 1, f"an unreachable display: status {result.returncode} (1 wanted)")
    check(f'"{display}"' in result.stderr, f"the message names {display}: {result.stderr.strip()}")
    check("is DISPLAY set" not in result.stderr, "the message does not ask whether DISPLAY is set")


def signal_case(game_path, signum):
    game = Game(game_path)
    try:
        _, window = past_splash()
        start_play(game, window)
        time.sleep(0.5)
        game.process.send_signal(signum)
        game.ends_within(1, f"{signal.Signals(signum).name} during play")
    finally:
        game.kill()


def main():
    game, close_request, assets, case = sys.argv[1:5]
    if case in ("deep_colour", "high_colour"):
        depth_case(game, assets)
    elif case == "stderr_closed":
        stderr_case(game, close_request, "closed")
    elif case == "stderr_dead_pipe":
        stderr_case(game, close_request, "dead pipe")
    elif case == "small_screen":
        small_screen_case(game)
    elif case == "unreachable_display":
        unreachable_case(game)
    elif case == "sigterm_in_play":
        signal_case(game, signal.SIGTERM)
    elif case == "sigint_in_play":
        signal_case(game, signal.SIGINT)
    else:
        fail(f"no case {case}")


if __name__ == "__main__":
    main()
