"""The player's recent runs beside the settings: a start that has not played keeps the last run,
and a run played is kept in the runs folder and as last.replay.
Usage: recent_runs.py GAME CLOSE-REQUEST
First the game starts and is closed at the menu, nothing played: last.replay, a run of an
earlier start, stays as it was and no run is added. Then a run is played (START, bombs) and the
window closed: it is in the runs folder under its start time, and last.replay is a copy of it."""

import os
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, check, past_splash, start_play, xdotool

EARLIER_RUN = "# A run recorded by the game\nversion 0\nticks 3\n"


def runs(home):
    folder = os.path.join(home, "runs")
    return sorted(os.listdir(folder)) if os.path.isdir(folder) else []


def play(game_path, close_request, config, bombs):
    game = Game(game_path, config=config)
    try:
        _, window = past_splash()
        if bombs:
            start_play(game, window)
            xdotool("keydown", "Down")
            time.sleep(1.5)
            xdotool("keyup", "Down")
        else:
            time.sleep(1.5)  # the menu's ticks run, with no input
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(3, "a close request")
    finally:
        game.kill()


def main(game_path, close_request):
    config = tempfile.mkdtemp(prefix="vortan-runs-")
    home = os.path.join(config, "vortan")
    os.makedirs(home)
    last = os.path.join(home, "last.replay")
    with open(last, "w") as f:
        f.write(EARLIER_RUN)

    play(game_path, close_request, config, bombs=False)
    with open(last) as f:
        now = f.read()
    check(now == EARLIER_RUN, f"a start that has not played keeps the last run ({now[-200:]!r})")
    check(runs(home) == [], f"a start that has not played keeps no run ({runs(home)})")

    play(game_path, close_request, config, bombs=True)
    kept = runs(home)
    check(len(kept) == 1 and kept[0].endswith(".replay"), f"the run played is kept ({kept})")
    with open(os.path.join(home, "runs", kept[0])) as f:
        run = f.read()
    check(" down " in run and "\nticks " in run, "the kept run holds the bombs and its end")
    with open(last) as f:
        check(f.read() == run, "last.replay is a copy of the newest run")
    print("ok: the recent runs are kept, and a start that has not played replaces none")


if __name__ == "__main__":
    main(*sys.argv[1:])
