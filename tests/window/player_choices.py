"""The player's own keys and mute in the real program: the bomb key set to B in the settings file,
B bombs and Down does not; M silences the disk-audio output and M again brings it back; the mute
is written at once and holds after a restart.
Usage: player_choices.py GAME"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import Game, check, past_splash, start_play, wait_for, xdotool


def hold(key, seconds=0.25):
    """Held across several ticks: the game reads held keys once a tick."""
    xdotool("keydown", key)
    time.sleep(seconds)
    xdotool("keyup", key)


def written_after(path, seconds):
    """What the disk-audio output writes in the next `seconds`."""
    start = os.path.getsize(path)
    time.sleep(seconds)
    with open(path, "rb") as f:
        f.seek(start)
        return f.read()


def new_line(game, line, seen):
    """Whether `line` came among the sound calls after the first `seen` of them."""
    return line in game.sound_log()[seen:]


def settings_text(game):
    with open(os.path.join(game.config, "vortan", "settings")) as f:
        return f.read()


def main():
    game_path = sys.argv[1]
    game = None
    try:
        config = tempfile.mkdtemp(prefix="vortan-config-")
        os.makedirs(os.path.join(config, "vortan"))
        with open(os.path.join(config, "vortan", "settings"), "w") as f:
            f.write("bomb-keys=B\n")
        audio = os.path.join(config, "sound.raw")
        game = Game(game_path, config=config,
                    extra_env={"SDL_AUDIODRIVER": "disk", "SDL_DISKAUDIOFILE": audio})
        _, window = past_splash()
        wait_for("the menu music", lambda: "sound: start menumusic looped" in game.sound_log())
        wait_for("the disk output", lambda: os.path.exists(audio) and os.path.getsize(audio) > 0)
        check(any(written_after(audio, 0.5)), "the menu music is heard")

        seen = len(game.sound_log())
        xdotool("key", "m")
        wait_for("M to mute", lambda: new_line(game, "sound: muted", seen))
        time.sleep(0.3)  # what the mixer had already mixed
        check(not any(written_after(audio, 0.5)), "M silences the output")
        check("muted=true" in settings_text(game), "the mute is written at once")
        seen = len(game.sound_log())
        xdotool("key", "m")
        wait_for("M to unmute", lambda: new_line(game, "sound: unmuted", seen))
        time.sleep(0.3)
        check(any(written_after(audio, 0.5)), "M again brings the sound back")
        check("muted=false" in settings_text(game), "and that is written too")
        print("ok: M mutes and unmutes, written at once")

        start_play(game, window)
        hold("Down")
        time.sleep(1)
        check("sound: start bombsound" not in game.sound_log(), "Down no longer bombs")
        hold("b")
        wait_for("B to bomb", lambda: "sound: start bombsound" in game.sound_log())
        print("ok: the player's bomb key bombs and the default no longer does")

        seen = len(game.sound_log())
        xdotool("key", "m")
        wait_for("M to mute in play", lambda: new_line(game, "sound: muted", seen))
        wait_for("the mute written", lambda: "muted=true" in settings_text(game))
        game.kill()

        game = Game(game_path, config=config)
        past_splash()
        wait_for("the kept mute", lambda: "sound: muted" in game.sound_log())
        text = settings_text(game)
        check("muted=true" in text and "bomb-keys=B\n" in text,
              f"both kept after a restart: {text!r}")
        print("ok: the mute and the bomb key are kept")
    finally:
        if game:
            game.kill()


main()
