"""Files dropped on the game window as a file manager drops them (drop_file, by XDND).
Usage: drop_replay.py GAME DROP-FILE REPLAY-DIR
In a game in play: a file that is no replay by its name, and dropped text, are let be; a damaged
replay gets its message and play goes on in the same window; a good replay then plays in a new
window in place of the game, to the bombs its recorded digests hold, keys ignored; Esc ends it.
The game's own run, recorded as it went, is kept up to the drop."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, check, past_splash, shown_window, start_play, wait_for, xdotool

REPLAY = "bombs-into-next-mission"


def drop(drop_file, window, path):
    subprocess.run([drop_file, window.id, path], check=True, timeout=15)


def drop_text(drop_file, window, text):
    subprocess.run([drop_file, "--text", window.id, text], check=True, timeout=15)


def still_playing(game, window, what):
    game.wait_ticks(30)
    check(game.process.poll() is None, f"{what}: the game runs on")
    now = shown_window("VORTAN")
    check(now is not None and now.id == window.id, f"{what}: the same window is shown")


def main(game_path, drop_file, replay_dir):
    folder = tempfile.mkdtemp(prefix="vortan-drop-")
    shutil.copyfile(os.path.join(replay_dir, REPLAY + ".replay"),
                    os.path.join(folder, "run.replay"))
    with open(os.path.join(folder, "notes.txt"), "w") as f:
        f.write(open(os.path.join(replay_dir, REPLAY + ".replay")).read())
    with open(os.path.join(folder, "bad.replay"), "w") as f:
        f.write("ticks 50\n3 jump 4\n9 key 27\n")
    with open(os.path.join(replay_dir, REPLAY + ".expected")) as f:
        bombs = len(re.findall(r"\+bombsound", f.read()))

    game = Game(game_path, config=folder)
    try:
        _, window = past_splash()
        start_play(game, window)

        drop(drop_file, window, os.path.join(folder, "notes.txt"))
        drop_text(drop_file, window, os.path.join(folder, "run.replay"))
        still_playing(game, window, "a file that is no replay and dropped text")
        said = game.errors()
        if "Vortan:" in said:
            print(said)
        check("Vortan:" not in said, "nothing is said of them")

        drop(drop_file, window, os.path.join(folder, "bad.replay"))
        wait_for("the damaged replay's message",
                 lambda: re.search(r"Vortan: bad\.replay: .*damaged", game.errors()),
                 seen=game.errors)
        still_playing(game, window, "a damaged replay")

        before = len(game.sound_log())
        drop(drop_file, window, os.path.join(folder, "run.replay"))
        playback = wait_for("the replay's window in place of the game's",
                            lambda: (lambda w: w if w and w.id != window.id else None)(
                                shown_window("VORTAN")))
        xdotool("keydown", "Down")  # the player's keys do not reach a playback
        time.sleep(1)
        xdotool("keyup", "Down")

        def dropped():
            return sum(1 for line in game.sound_log()[before:] if line == "sound: start bombsound")
        wait_for(f"the replay's {bombs} bombs", lambda: dropped() >= bombs, timeout=40,
                 seen=lambda: f"{dropped()} bombs")
        time.sleep(2)  # the run's end, and whatever might come after it
        check(dropped() == bombs, f"the replay drops its {bombs} bombs, no more ({dropped()})")
        # To the window with the focus, the replay's: an event sent to a window by its id was
        # refused there (BadWindow) on some runs, though the window stood on the screen.
        xdotool("key", "Escape")
        game.ends_within(3, "Esc at the end of the replay")
    finally:
        game.kill()

    with open(os.path.join(folder, "vortan", "last.replay")) as f:
        kept = f.read()
    ended = re.search(r"^\d+ click ", kept, re.M) and re.search(r"^ticks \d+", kept, re.M)
    if not ended:
        print(kept[-300:])
    check(ended, "the game's own run is kept up to the drop, with its end")
    print("ok: a dropped replay plays in place of the game; other drops are let be")


if __name__ == "__main__":
    main(*sys.argv[1:])
