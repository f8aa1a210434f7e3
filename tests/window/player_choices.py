"""The player's own keys and mute in the real program: the bomb key set to B on the options screen
(OPTIONS on the menu, Down to the bomb key, Enter, B, Esc back), written at once; then B bombs
and Down does not; M silences the disk-audio output and M again brings it back; the mute is
written at once; both hold after a restart. With VORTAN_OPTIONS_PICTURE set, the options screen
as the window shows it is written there (a PPM).
Usage: player_choices.py GAME"""

import os
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from xsession import (OPTIONS_MIDDLE, Game, Picture, check, fitted, past_splash, save_ppm,
                      screenshot, start_play, to_screen, wait_for, xdotool)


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


def window_picture(window):
    """The game's picture as the window shows it now."""
    left, top, w, h = fitted(window)
    shot = screenshot()
    x0, y0 = window.x + left, window.y + top
    return Picture(w, h, [row[x0:x0 + w] for row in shot.rows[y0:y0 + h]])


def bomb_key_to_b(game, window):
    """OPTIONS from the menu; the fifth row is the bomb key: Enter, then the new key."""
    before = window_picture(window)
    xdotool("mousemove", *to_screen(window, *OPTIONS_MIDDLE))
    xdotool("click", "1")
    wait_for("the options screen", lambda: window_picture(window).rows != before.rows)
    shown = window_picture(window)
    for _ in range(4):
        xdotool("key", "Down")
    xdotool("key", "Return")
    xdotool("key", "b")
    wait_for("the bomb key written", lambda: "bomb-keys=B\n" in settings_text(game))
    picture = os.environ.get("VORTAN_OPTIONS_PICTURE")
    if picture:
        save_ppm(window_picture(window), picture)
    xdotool("key", "Escape")
    wait_for("the menu again", lambda: window_picture(window).rows != shown.rows)
    check("sound: start bombsound" not in game.sound_log(), "choosing bombed nothing")


def main():
    game_path = sys.argv[1]
    game = None
    try:
        config = tempfile.mkdtemp(prefix="vortan-config-")
        os.makedirs(os.path.join(config, "vortan"))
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
        wait_for("the mute written", lambda: "muted=true" in settings_text(game), timeout=2)
        seen = len(game.sound_log())
        xdotool("key", "m")
        wait_for("M to unmute", lambda: new_line(game, "sound: unmuted", seen))
        time.sleep(0.3)
        check(any(written_after(audio, 0.5)), "M again brings the sound back")
        wait_for("the unmute written", lambda: "muted=false" in settings_text(game), timeout=2)
        print("ok: M mutes and unmutes, each written within a second")

        bomb_key_to_b(game, window)
        print("ok: the options screen sets the bomb key to B, written")

        start_play(game, window)
        xdotool("keydown", "Down")
        game.wait_ticks(30)
        xdotool("keyup", "Down")
        check("sound: start bombsound" not in game.sound_log(),
              "Down, held across 30 ticks, no longer bombs")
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
