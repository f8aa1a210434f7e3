"""A run played with a game controller alone, recorded by `vortan --record`, plays back to the
same end. Usage: pad_record_and_play.py GAME CLOSE-REQUEST REPLAY-TOOL VIRTUAL-PAD
VIRTUAL-PAD (loaded before SDL) plugs a controller made by SDL into the game and moves it as this
script writes to a pipe: A past the splash and on START, the stick pushed left (faster), the
D-pad held down (bombs), Start twice (pause, resume), Back (the menu); no key and no mouse. The
replay file the game wrote as it went is then played by the replay tool, whose digests must show
the window's bombs, the HUD's count and the end on the menu."""

import errno
import os
import re
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, check, fail, shown_window, wait_for, wait_for_window

A, BACK, START, DPAD_DOWN = 0, 4, 6, 12
LEFT_X = 0


class Pad:
    """The pipe to the virtual pad in the game; each move is waited for until the pad says it
    was made."""

    def __init__(self, game, path):
        self.game, self.done = game, 0
        deadline = time.monotonic() + 10
        while True:
            try:
                self.fd = os.open(path, os.O_WRONLY | os.O_NONBLOCK)
                break
            except OSError as e:
                if e.errno != errno.ENXIO or time.monotonic() > deadline:
                    fail(f"the virtual pad never opened its pipe ({e})\n" + game.errors())
                time.sleep(0.05)
        wait_for("the pad plugged in", lambda: "pad: plugged in" in self.lines())

    def lines(self):
        with open(self.game.log_path) as f:
            return [line.strip() for line in f if line.startswith("pad: ")]

    def send(self, command):
        os.write(self.fd, (command + "\n").encode())
        self.done += 1
        wait_for(f"the pad to do '{command}'", lambda: len(self.lines()) > self.done,
                 seen=lambda: self.lines()[-1:])
        last = self.lines()[self.done]
        if last != "pad: did " + command:
            fail(f"the pad: {last}")

    def press(self, button, hold=0.3):
        self.send(f"button {button} 1")
        time.sleep(hold)
        self.send(f"button {button} 0")

    def hold_until(self, button, what, predicate, timeout=20):
        """A pad is read, not queued: a press let go before the game's loop next looks at it is
        never seen. While the game starts, the button is held until it shows its effect."""
        self.send(f"button {button} 1")
        value = wait_for(what, predicate, timeout)
        self.send(f"button {button} 0")
        return value


def main(game_path, close_request, replay_tool, virtual_pad):
    folder = tempfile.mkdtemp(prefix="vortan-pad-")
    replay = os.path.join(folder, "run.replay")
    pipe = os.path.join(folder, "pad")
    os.mkfifo(pipe)
    game = Game(game_path, config=folder, args=["--record", replay],
                extra_env={"LD_PRELOAD": virtual_pad, "VORTAN_TEST_PAD": pipe})
    try:
        pad = Pad(game, pipe)
        wait_for_window("Vortan")
        window = pad.hold_until(A, "A to pass the splash", lambda: shown_window("VORTAN"))
        time.sleep(0.5)
        pad.hold_until(A, "A on START, the menu's first choice, to begin play",
                       lambda: "sound: start biplansound looped" in game.sound_log())
        pad.send(f"axis {LEFT_X} -32768")
        time.sleep(1)
        pad.send(f"axis {LEFT_X} 0")
        pad.press(DPAD_DOWN, hold=2.5)
        time.sleep(0.5)
        pad.press(START)
        time.sleep(0.5)
        pad.press(START)
        time.sleep(0.5)
        pad.press(BACK)
        time.sleep(0.5)
        subprocess.run([close_request, window.id], check=True)
        game.ends_within(3, "a close request")
    finally:
        game.kill()
    bombs = sum(1 for line in game.sound_log() if line == "sound: start bombsound")
    check(bombs > 0, f"the pad's D-pad dropped bombs in the window ({bombs})")

    with open(replay) as f:
        text = f.read()
    for line, what in ((r"pad 0", "A on START"), (r"stick -1 0", "the stick pushed left"),
                       (r"hat 2", "the D-pad held down"),
                       (r"pad 6\n\d+ pad 6", "Start twice, pausing and resuming"),
                       (r"pad 4", "Back")):
        check(re.search(rf"^\d+ {line}$", text, re.M), f"the file holds {what} ('{line}')")
    subprocess.run([replay_tool, "--record", replay], check=True)
    with open(replay[:-len(".replay")] + ".expected") as f:
        digests = f.read()
    played = len(re.findall(r"\+bombsound", digests))
    check(played == bombs, f"the replay drops the window's {bombs} bombs ({played})")
    huds = re.findall(r" hud=(\S+)", digests)
    check(huds and re.search(rf"Bombs_release:_{bombs}(\||$)", huds[-1]),
          f"the replay's HUD ends on the window's count of {bombs}: {huds[-1:]}")
    menus = re.findall(r" menu=(\w+)", digests)
    check(menus[-1] == "shown", "the replay ends on the menu, as Back did in the window")
    print("ok: the run played with the pad alone plays back to the same bombs, HUD and end")


if __name__ == "__main__":
    main(*sys.argv[1:])
