"""A run recorded by `vortan --record` in a scripted window session plays back to the same end.
Usage: record_and_play.py [--keep DIR] GAME CLOSE-REQUEST REPLAY-TOOL [NODE-REPLAY-TOOL]
The game plays in the window: START, bombs held down, Esc, the close box; the replay file it
wrote as it went is then played by the replay tool, whose digests must show the same bombs and
the same HUD as the window did and end on the menu. Given the page's replay tool (run by node),
the recorded digests are checked there too: the same run on both. --keep DIR leaves the run and
the digests of this system's replay tool in DIR (run.replay, run.expected), for another system's
build to play to the same end."""

import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, check, past_splash, start_play, xdotool


def main(game_path, close_request, replay_tool, node_tool=None, keep=None):
    folder = tempfile.mkdtemp(prefix="vortan-record-")
    replay = os.path.join(folder, "run.replay")
    game = Game(game_path, config=folder, args=["--record", replay])
    try:
        _, window = past_splash()
        start_play(game, window)
        xdotool("keydown", "Down")
        time.sleep(2.5)
        xdotool("keyup", "Down")
        time.sleep(1)
        xdotool("key", "Escape")
        time.sleep(0.5)
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(3, "a close request")
    finally:
        game.kill()
    bombs = sum(1 for line in game.sound_log() if line == "sound: start bombsound")
    check(bombs > 0, f"bombs fell in the window ({bombs})")
    check(not os.path.exists(os.path.join(folder, "vortan", "last.replay")),
          "a run kept under its own name is not also kept as last.replay")

    with open(replay) as f:
        text = f.read()
    check(text.startswith("# ") and "\nversion " in text and "\nkeys " in text,
          "the file names the game's version and its key table")
    subprocess.run([replay_tool, "--record", replay], check=True)
    with open(replay[:-len(".replay")] + ".expected") as f:
        digests = f.read()
    played = len(re.findall(r"\+bombsound", digests))
    check(played == bombs, f"the replay drops the window's {bombs} bombs ({played})")
    huds = re.findall(r" hud=(\S+)", digests)
    check(huds and re.search(rf"Bombs_release:_{bombs}(\||$)", huds[-1]),
          f"the replay's HUD ends on the window's count of {bombs}: {huds[-1:]}")
    menus = re.findall(r" menu=(\w+)", digests)
    check(menus[-1] == "shown", "the replay ends on the menu, as the window did")
    if node_tool:
        subprocess.run(["node", node_tool, "--check", replay], check=True)
        print("ok: the page's build plays the recorded run to the same digests")
    print("ok: the recorded run plays back to the same bombs, HUD and end")
    if keep:
        os.makedirs(keep, exist_ok=True)
        for name in ("run.replay", "run.expected"):
            shutil.copyfile(os.path.join(folder, name), os.path.join(keep, name))
        print(f"kept the run and its digests in {keep}")


if __name__ == "__main__":
    args = sys.argv[1:]
    keep = None
    if args[:1] == ["--keep"]:
        keep, args = args[1], args[2:]
    main(*args, keep=keep)
