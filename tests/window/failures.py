"""Start-up failures as a player meets them, each in a bare X server of its own: what shows, what
standard error says, and how the program ends.
Usage: failures.py GAME CLOSE-REQUEST FAILING-RENDERER OLD-MIXER-DIR CASE
CASE: renderer          the game window cannot render once the splash is gone: the error box
                        names SDL_CreateRenderer, no window is left behind it, and closing the
                        box ends the program with status 1;
      no_font_library   libSDL2_ttf cannot be opened: the error box says so over the splash's
                        place, and closing it ends the program with status 1;
      no_mixer_library, old_mixer (one without Mix_MasterVolume), no_audio_driver
                        one line on standard error says why there is no sound, and the game plays
                        on silently."""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (Game, check, fail, past_splash, wait_for, wait_for_window, windows_named,
                      xdotool)

SPLASH_SIZE = (799, 595)


def error_box():
    """The error box: a window titled "Vortan", as the splash is, but not of the splash's size."""
    def shown():
        for w in windows_named("Vortan"):
            if w.viewable() and (w.width, w.height) != SPLASH_SIZE:
                return w
        return None
    return wait_for("the error box", shown, timeout=20)


def close_box(box):
    # Enter presses its one button, as a player who reads the box does. Where the button lies
    # depends on the X server's fonts, which size the box's text; its key does not. A bare server
    # has no window manager to hand the box the keyboard: the box is given it here.
    # The box may have gone meanwhile, which the caller sees.
    subprocess.run(["xdotool", "windowfocus", box.id], capture_output=True)
    xdotool("key", "Return")


def with_library_path(directory):
    return ":".join(p for p in (directory, os.environ.get("LD_LIBRARY_PATH")) if p)


def empty_library(name):
    """A folder holding an empty file by the library's name: the loader cannot open it."""
    folder = tempfile.mkdtemp(prefix="vortan-libs-")
    open(os.path.join(folder, name), "w").close()
    return folder


def ends_on_the_box(game, named):
    box = error_box()
    check(game.process.poll() is None, "the program waits while the box is shown")
    left = [w for w in windows_named("Vortan") + windows_named("VORTAN")
            if w.id != box.id and w.viewable()]
    check(not left, "no window of the game is left behind the box")
    # On a busy machine the box may be shown before it reads its keys, and that key is lost: Enter
    # is pressed again while the box still shows.
    allowance = float(os.environ.get("VORTAN_EXIT_ALLOWANCE", "0"))
    deadline = time.monotonic() + 10 + allowance
    while True:
        shown = [w for w in windows_named("Vortan") if w.id == box.id and w.viewable()]
        if shown:
            close_box(shown[0])
        try:
            status = game.process.wait(timeout=3)
            break
        except subprocess.TimeoutExpired:
            if time.monotonic() > deadline:
                status = game.wait_exit(1)
                break
    errors = game.errors()
    check(status == 1, f"closing the box ends the program with status {status} (1 wanted)")
    check(named in errors, f"standard error names {named}: {errors.strip()}")


def renderer_case(game_path, failing_renderer):
    env = {"LD_PRELOAD": failing_renderer, "VORTAN_NO_ERROR_BOX": "0"}
    # A sanitized game has its runtime first among its libraries; the stand-in goes before it.
    if "ASAN_OPTIONS" in os.environ:
        env["ASAN_OPTIONS"] = os.environ["ASAN_OPTIONS"] + ":verify_asan_link_order=0"
    game = Game(game_path, extra_env=env)
    try:
        wait_for_window("Vortan")
        xdotool("key", "space")
        ends_on_the_box(game, "SDL_CreateRenderer failed")
    finally:
        game.kill()


def font_case(game_path):
    folder = empty_library("libSDL2_ttf-2.0.so.0")
    game = Game(game_path, extra_env={"LD_LIBRARY_PATH": with_library_path(folder),
                                      "VORTAN_NO_ERROR_BOX": "0"})
    try:
        ends_on_the_box(game, "libSDL2_ttf-2.0.so.0")
    finally:
        game.kill()


def silent_case(game_path, close_request, env, named):
    game = Game(game_path, extra_env=env)
    try:
        _, window = past_splash()
        time.sleep(1)
        check(game.process.poll() is None, "the game plays on")
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(1, "the close box")
        told = [line for line in game.errors().splitlines() if "no sound" in line]
        check(len(told) == 1, f"one line tells why there is no sound: {told}")
        check(named in told[0], f"it names {named}: {told[0]}")
    finally:
        game.kill()


def main():
    game, close_request, failing_renderer, old_mixer_dir, case = sys.argv[1:6]
    if case == "renderer":
        renderer_case(game, failing_renderer)
    elif case == "no_font_library":
        font_case(game)
    elif case == "no_mixer_library":
        folder = empty_library("libSDL2_mixer-2.0.so.0")
        silent_case(game, close_request, {"LD_LIBRARY_PATH": with_library_path(folder)},
                    "libSDL2_mixer-2.0.so.0")
    elif case == "old_mixer":
        silent_case(game, close_request, {"LD_LIBRARY_PATH": with_library_path(old_mixer_dir)},
                    "Mix_MasterVolume")
    elif case == "no_audio_driver":
        silent_case(game, close_request, {"SDL_AUDIODRIVER": "nonexistent"}, "SDL_InitSubSystem")
    else:
        fail(f"no case {case}")


if __name__ == "__main__":
    main()
