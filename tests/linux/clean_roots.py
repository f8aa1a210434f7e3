"""The Linux archive in clean systems, an old one and a new one, as a player of each would meet it.
Each is a minimal Debian (made by scripts/debian-root.sh from the machine's own archive and kept
in a cache) holding only what a desktop brings: the X11 client libraries the game and SDL load,
ALSA's and PulseAudio's. None of the game's own libraries may be there. Each run works in a
throwaway layer over the cached system, which stays as it was, with a player made for the run:
- the archive is unpacked in the player's home; the game starts against this test's X server
  (its socket made visible in the system), shows the splash, then the menu and its music after a
  key, and ends with status 0 when its window is asked to close;
- it plays a recorded replay to the sounds of that replay's digests, made on the build machine;
- the replay tool built as the game is gives the same digests as the build machine's on every
  recorded replay;
- install.sh puts the menu entry, icon and file type in the home, and install.sh --remove leaves
  the home as it was;
and it says what it saw there: the system's glibc, the libraries the game took from it.
Usage (in an X server, as root): clean_roots.py ARCHIVE REPLAY-TOOL CLOSE-REQUEST SOURCE-ROOT
[SUITE...]   (the suites default to both)"""

import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

here = os.path.dirname(os.path.realpath(__file__))
sys.path.insert(0, here)
sys.path.insert(0, os.path.join(here, "..", "window"))
sys.path.insert(0, os.path.join(here, "..", "windows"))
from home_tree import differences, tree
from wine_window import settled, window_off
from xsession import Game, decode_picture, read_bmp, wait_for, wait_for_window, xdotool

# What a desktop has, and the game takes from the system: the X11 client libraries SDL opens,
# ALSA and PulseAudio. Debian 13 renamed the packages whose programming interface grew a 64-bit
# time (t64).
X11 = ["libx11-6", "libxext6", "libxcursor1", "libxi6", "libxfixes3", "libxrandr2", "libxss1"]
SUITES = {
    "bullseye": X11 + ["libasound2", "libpulse0"],
    "trixie": X11 + ["libasound2t64", "libpulse0"],
}
# The oldest system the archive is built for: its glibc is the one the game may need at most.
OLDEST = ("bullseye", "2.31")
# Libraries linked into the game, and those they would bring: a system that had them could hide
# one the archive lacks. (PulseAudio's client brings the codecs of its own sound-file library,
# FLAC, Vorbis, Opus and on Debian 13 MPEG audio, as it does on a desktop: the game, whose mixer
# has its decoders linked in, opens none of them.)
THE_GAMES_OWN = re.compile(r"^lib(SDL2|freetype|jpeg|png|harfbuzz)[^/]*\.so")
PLAYER = 1000
REPLAY = "bombs-into-next-mission"
SCRATCH_PREFIX = "vortan-clean-roots-"

failures = []


def check(condition, message):
    print(("ok: " if condition else "FAIL: ") + message, file=sys.stdout if condition else sys.stderr)
    if not condition:
        failures.append(message)
    return condition


def mounted_under(prefix):
    with open("/proc/self/mountinfo") as f:
        points = [line.split()[4] for line in f]
    return [p for p in points if p.startswith(prefix)]


def unmount_all(prefix):
    """Everything mounted under PREFIX, deepest first."""
    for point in sorted(mounted_under(prefix), key=len, reverse=True):
        if subprocess.run(["umount", point], capture_output=True).returncode != 0:
            subprocess.run(["umount", "-l", point], capture_output=True)


def leftovers():
    """What a run killed before it could clean up left: its mounts and its scratch folder. A run
    still going (another test command at the same time) keeps its own."""
    top = tempfile.gettempdir()
    for name in os.listdir(top):
        scratch = os.path.join(top, name)
        if not name.startswith(SCRATCH_PREFIX) or not os.path.isdir(scratch):
            continue
        try:
            with open(os.path.join(scratch, "pid")) as f:
                os.kill(int(f.read()), 0)
            continue
        except (OSError, ValueError):
            pass
        unmount_all(scratch + "/")
        if not mounted_under(scratch + "/"):
            shutil.rmtree(scratch, ignore_errors=True)


class Root:
    """A throwaway system over a cached one: an overlay (or, where overlays cannot be mounted,
    a copy), with the player's account, /proc, a /dev/shm and the X server's socket folder."""

    def __init__(self, cached, scratch):
        self.scratch = scratch
        self.path = os.path.join(scratch, "root")
        os.makedirs(self.path)
        layers = [os.path.join(scratch, name) for name in ("upper", "work")]
        for layer in layers:
            os.makedirs(layer)
        started = time.monotonic()
        overlay = subprocess.run(
            ["mount", "-t", "overlay", "overlay", "-o",
             f"lowerdir={cached},upperdir={layers[0]},workdir={layers[1]}", self.path],
            capture_output=True)
        if overlay.returncode != 0:
            os.rmdir(self.path)
            subprocess.run(["cp", "-a", cached, self.path], check=True)
        self.how = (f"{'an overlay' if overlay.returncode == 0 else 'a copy'} made in "
                    f"{time.monotonic() - started:.2f} s")
        self.mount(["-t", "proc", "proc"], "proc")
        self.mount(["-t", "tmpfs", "-o", "mode=1777", "shm"], "dev/shm")
        self.mount(["--bind", "/tmp/.X11-unix"], "tmp/.X11-unix")
        self.add_player()

    def mount(self, how, where):
        target = os.path.join(self.path, where)
        os.makedirs(target, exist_ok=True)
        subprocess.run(["mount", *how, target], check=True)

    def add_player(self):
        with open(os.path.join(self.path, "etc", "passwd"), "a") as f:
            f.write(f"player:x:{PLAYER}:{PLAYER}:Player:/home/player:/bin/sh\n")
        with open(os.path.join(self.path, "etc", "group"), "a") as f:
            f.write(f"player:x:{PLAYER}:\n")
        self.home = os.path.join(self.path, "home", "player")
        os.makedirs(self.home, mode=0o755)
        os.chown(self.home, PLAYER, PLAYER)

    def give(self, source, inside):
        """A file of this machine's, copied in for the player."""
        target = os.path.join(self.path, inside.lstrip("/"))
        shutil.copyfile(source, target)
        shutil.copymode(source, target)
        os.chown(target, PLAYER, PLAYER)
        return inside

    def command(self, *words, env=()):
        """A command run in the system as the player, with a player's environment alone."""
        return ["chroot", f"--userspec={PLAYER}:{PLAYER}", self.path, "/usr/bin/env", "-i",
                "HOME=/home/player", "USER=player", "LOGNAME=player", "PATH=/usr/bin:/bin",
                "LANG=C.UTF-8", *env, *words]

    def run(self, *words, env=(), check_status=True):
        done = subprocess.run(self.command(*words, env=env), capture_output=True, text=True)
        if check_status and done.returncode != 0:
            print(done.stdout + done.stderr, file=sys.stderr)
        return done

    def as_root(self, *words):
        return subprocess.run(["chroot", self.path, *words], capture_output=True, text=True)

    def close(self):
        unmount_all(self.path)


def make_root(source, suite):
    """The cached system of SUITE, made when there is none; and whether it was made now."""
    done = subprocess.run(["bash", os.path.join(source, "scripts", "debian-root.sh"), suite,
                           *SUITES[suite]], capture_output=True, text=True)
    if done.returncode != 0:
        print(done.stdout + done.stderr, file=sys.stderr)
        raise SystemExit(f"FAIL: no {suite} system could be made")
    return done.stdout.strip().splitlines()[-1], "making a" in done.stderr


def foreign_libraries(cached):
    found = []
    for folder, _, names in os.walk(cached):
        found += [os.path.join(folder, n)[len(cached):] for n in names if THE_GAMES_OWN.match(n)]
    return found


def loaded_libraries(ld_debug_files):
    """The shared objects the dynamic loader set up, from LD_DEBUG=libs' logs."""
    loaded = set()
    for path in ld_debug_files:
        with open(path, errors="replace") as f:
            loaded |= set(re.findall(r"calling init: (\S+)", f.read()))
    return sorted(loaded)


def sound_starts(lines):
    return [line.split()[2] for line in lines if line.startswith("sound: start ")]


def expected_starts(path):
    """The sounds begun in a replay's digests, in order: the "+NAME" of each tick's sound field."""
    starts = []
    with open(path) as f:
        for line in f:
            m = re.search(r" sound=(\S+)", line)
            if m:
                starts += [e[1:] for e in m.group(1).split(",") if e.startswith("+")]
    return starts


def window_still(window, seconds=1.0):
    """Whether the window shows the same picture over SECONDS: a playback that has run its last
    tick shows its end and nothing moves any more."""
    def shot():
        return subprocess.run(["import", "-window", window.id, "-depth", "8", "ppm:-"],
                              capture_output=True).stdout
    first = shot()
    time.sleep(seconds)
    return first and shot() == first


def play_game(root, game, close_request, assets, ld_folder):
    """The archive's game in the system: splash, menu after a key, closed with status 0."""
    splash = decode_picture(os.path.join(assets, "splash.jpg"))
    menu = read_bmp(os.path.join(assets, "menu.bmp"))
    command = root.command(game, env=game_env() + ["LD_DEBUG=libs",
                                                   f"LD_DEBUG_OUTPUT={ld_folder}/ld"])
    session = Game(command[0], args=command[1:])
    try:
        wait_for_window("Vortan", timeout=30)
        off = settled(lambda: window_off("Vortan", splash, 798, 595), lambda off: off < 3)
        check(off < 3, f"the splash shows its picture (off by {off:.2f} on average)")
        xdotool("key", "space")
        window = wait_for_window("VORTAN", timeout=30)
        wait_for("the menu music", lambda: "sound: start menumusic looped" in session.sound_log(),
                 30, seen=session.errors)
        off = settled(lambda: window_off("VORTAN", menu, 798, 600), lambda off: off < 3)
        check(off < 3, f"a key brings the menu (off by {off:.2f} on average)")
        subprocess.run([close_request, window.id], check=True)
        session.ends_within(10, "the game asked to close")
    finally:
        session.kill()
    return session.errors().strip().splitlines()


def play_replay(root, game, close_request, replay, expected, ld_folder):
    """The game plays a recorded replay to the sounds its digests hold, in their order, through
    the system's ALSA library into the null device the player's ~/.asoundrc names; returns the
    sounds begun and what the game said."""
    with open(os.path.join(root.home, ".asoundrc"), "w") as f:
        f.write("pcm.!default { type null }\n")
    os.chown(os.path.join(root.home, ".asoundrc"), PLAYER, PLAYER)
    command = root.command(game, "--play", replay, env=game_env("alsa") + [
        "LD_DEBUG=libs", f"LD_DEBUG_OUTPUT={ld_folder}/ld"])
    session = Game(command[0], args=command[1:])
    want = expected_starts(expected)
    try:
        window = wait_for_window("VORTAN", timeout=30)
        wait_for(f"the replay's {len(want)} sounds",
                 lambda: len(sound_starts(session.sound_log())) >= len(want), timeout=120,
                 seen=lambda: sound_starts(session.sound_log()))
        wait_for("the replay's end", lambda: window_still(window), timeout=120)
        subprocess.run([close_request, window.id], check=True)
        session.ends_within(10, "the game asked to close after the replay")
    finally:
        session.kill()
    heard = sound_starts(session.sound_log())
    bombs, explosions = heard.count("bombsound"), heard.count("expl")
    check(heard == want, f"the replay begins the sounds of its digests, in order: {bombs} bombs, "
          f"{explosions} explosions" + ("" if heard == want else f"\n  heard {heard}\n  want {want}"))
    return (bombs, explosions), session.errors().strip().splitlines()


def game_env(audio="dummy"):
    """The player's environment for the game; its sound through SDL's AUDIO driver (the dummy
    where sound does not matter, as it needs no device)."""
    return [f"DISPLAY={os.environ['DISPLAY']}", "XAUTHORITY=/tmp/xauthority",
            f"SDL_AUDIODRIVER={audio}", "VORTAN_NO_ERROR_BOX=1", "VORTAN_TRACE_SOUND=1"]


def one_system(suite, cached, archive, replay_tool, close_request, source, scratch, seen):
    """Tries the archive in the system; what it saw goes into SEEN as it goes."""
    print(f"--- Debian {suite}: {cached}")
    foreign = foreign_libraries(cached)
    check(not foreign, f"{suite}: none of the game's own libraries is in the system {foreign}")
    root = Root(cached, scratch)
    try:
        seen["layer"] = root.how
        glibc = root.as_root("ldd", "--version").stdout.splitlines()[0]
        seen["glibc"] = glibc.split()[-1]
        if suite == OLDEST[0]:
            check(seen["glibc"] == OLDEST[1], f"{suite} has glibc {OLDEST[1]}: {glibc}")
        if os.environ.get("XAUTHORITY"):
            root.give(os.environ["XAUTHORITY"], "/tmp/xauthority")
        # Unpacked as a player would, in the home.
        tarball = root.give(archive, "/tmp/" + os.path.basename(archive))
        unpack = root.run("tar", "-xzf", tarball, "-C", "/home/player")
        check(unpack.returncode == 0, f"{suite}: the player unpacks the archive in the home")
        folder = "/home/player/vortan"
        game = folder + "/vortan"
        # The X11 libraries SDL opens by name, as a desktop has them: all in the system.
        with open(os.path.join(root.path, game.lstrip("/")), "rb") as f:
            x11 = sorted({n.decode() for n in re.findall(rb"libX\w*\.so\.\d+", f.read())})
        lacking = [n for n in x11 if not any(
            os.path.exists(os.path.join(root.path, d, n)) for d in ("usr/lib/x86_64-linux-gnu",
                                                                    "lib/x86_64-linux-gnu"))]
        check(x11 and not lacking, f"{suite}: the system has the X11 libraries the game opens "
              f"({' '.join(x11)}), as a desktop does; lacking: {lacking}")
        ldd = root.as_root("ldd", game)
        check(ldd.returncode == 0 and "not found" not in ldd.stdout,
              f"{suite}: the system has every library the game needs\n{ldd.stdout}")

        # install.sh and --remove, before the game writes its settings in the home.
        before = tree(root.home)
        installed = root.run("sh", folder + "/install.sh")
        check(installed.returncode == 0, f"{suite}: install.sh ends with 0: {installed.stderr}")
        data = os.path.join(root.home, ".local", "share")
        added = [p for p in ("applications/example.owl.vortan.desktop",
                             "icons/hicolor/32x32/apps/example.owl.vortan.png",
                             "mime/packages/example.owl.vortan.xml")
                 if os.path.isfile(os.path.join(data, p))]
        check(len(added) == 3, f"{suite}: install.sh adds the menu entry, icon and type: {added}")
        removed = root.run("sh", folder + "/install.sh", "--remove")
        check(removed.returncode == 0, f"{suite}: install.sh --remove ends with 0")
        changed = differences(before, tree(root.home))
        check(not changed, f"{suite}: install.sh then --remove leave the home as it was {changed}")

        ld_folder = "/tmp/ld-debug"
        os.makedirs(os.path.join(root.path, ld_folder.lstrip("/")))
        os.chown(os.path.join(root.path, ld_folder.lstrip("/")), PLAYER, PLAYER)
        seen["said"] = play_game(root, game, close_request,
                                 os.path.join(source, "src", "data", "assets"), ld_folder)
        logs = [os.path.join(root.path, ld_folder.lstrip("/"), n)
                for n in os.listdir(os.path.join(root.path, ld_folder.lstrip("/")))]
        loaded = loaded_libraries(logs)
        seen["libraries"] = loaded
        check(any("libX11.so.6" in p for p in loaded),
              f"{suite}: the game drew through the system's libX11")
        outside = [p for p in loaded if not re.match(r"^(/usr)?/lib(64|/x86_64-linux-gnu)?/", p)]
        check(not outside, f"{suite}: every library the game loaded is the system's {outside}")

        replays = os.path.join(source, "tests", "replays")
        os.makedirs(os.path.join(root.path, "tmp", "replays"))
        for name in sorted(os.listdir(replays)):
            root.give(os.path.join(replays, name), "/tmp/replays/" + name)
        alsa_folder = "/tmp/ld-debug-alsa"
        os.makedirs(os.path.join(root.path, alsa_folder.lstrip("/")))
        os.chown(os.path.join(root.path, alsa_folder.lstrip("/")), PLAYER, PLAYER)
        seen["sounds"], said = play_replay(root, game, close_request,
                                           f"/tmp/replays/{REPLAY}.replay",
                                           os.path.join(replays, REPLAY + ".expected"), alsa_folder)
        alsa_dir = os.path.join(root.path, alsa_folder.lstrip("/"))
        alsa = [p for p in loaded_libraries([os.path.join(alsa_dir, n)
                                             for n in os.listdir(alsa_dir)])
                if "libasound.so.2" in p]
        seen["sound"] = alsa
        check(alsa and all(re.match(r"^(/usr)?/lib(64|/x86_64-linux-gnu)?/", p) for p in alsa),
              f"{suite}: the replay's sound went through the system's ALSA library {alsa}")
        check(not [line for line in said if "no sound" in line],
              f"{suite}: the game played the replay with sound, saying no sound failure {said}")

        tool = root.give(replay_tool, "/tmp/vortan_replay")
        names = sorted(n for n in os.listdir(replays) if n.endswith(".replay"))
        checked = root.run(tool, "--check", *[f"/tmp/replays/{n}" for n in names])
        same = re.findall(r"^/tmp/replays/(\S+)\.replay: same$", checked.stdout, re.M)
        check(checked.returncode == 0 and len(same) == len(names),
              f"{suite}: the replay tool gives the build machine's digests for all "
              f"{len(names)} replays ({len(same)} the same)\n{checked.stdout}{checked.stderr}")
        seen["digests"] = f"{len(same)} of {len(names)} replays the same"
    finally:
        root.close()
    left = mounted_under(root.path)
    check(not left, f"{suite}: nothing stays mounted {left}")


def main(archive, replay_tool, close_request, source, *suites):
    suites = suites or tuple(SUITES)
    if os.geteuid() != 0:
        sys.exit("FAIL: the clean systems are mounted and entered as root (mount, chroot)")
    leftovers()
    # Stopped by ctest or by hand, the run still unmounts what it mounted.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit("FAIL: stopped"))
    results = {}
    for suite in suites:
        started = time.monotonic()
        cached, made = make_root(source, suite)
        made_in = time.monotonic() - started
        stamp = os.path.join(cached, ".vortan-root-done")
        stamp_before = os.stat(stamp).st_mtime_ns
        scratch = tempfile.mkdtemp(prefix=SCRATCH_PREFIX)
        with open(os.path.join(scratch, "pid"), "w") as f:
            f.write(str(os.getpid()))
        seen = {}
        try:
            one_system(suite, os.path.realpath(cached), archive, replay_tool, close_request,
                       source, scratch, seen)
        except SystemExit as stop:
            # A check that could not go on (the window tests' helpers stop there): the other
            # system is still tried.
            if str(stop) == "FAIL: stopped":
                raise
            failures.append(f"{suite}: stopped early")
        finally:
            unmount_all(scratch)
            if not mounted_under(scratch):
                shutil.rmtree(scratch, ignore_errors=True)
        with open(os.path.join(cached, "etc", "passwd")) as f:
            accounts = f.read()
        untouched = (os.stat(stamp).st_mtime_ns == stamp_before and "player:" not in accounts
                     and not os.path.exists(os.path.join(cached, "home", "player")))
        check(untouched, f"{suite}: the cached system is as it was")
        seen["system"] = f"{'made' if made else 'from the cache'} in {made_in:.1f} s"
        seen["tested in"] = f"{time.monotonic() - started - made_in:.1f} s"
        results[suite] = seen
    print("--- what each system showed")
    for suite, seen in results.items():
        print(f"Debian {suite}: glibc {seen.get('glibc')}; system {seen.get('system')}, "
              f"{seen.get('layer')}, tested in {seen.get('tested in')}")
        print("  the game loaded from the system: "
              + " ".join(os.path.basename(p) for p in seen.get("libraries", [])))
        for line in seen.get("said", []):
            print(f"  the game said: {line}")
        if "sounds" in seen:
            print(f"  the replay {REPLAY}: {seen['sounds'][0]} bombs, {seen['sounds'][1]} "
                  f"explosions, as its digests; the replay tool: {seen.get('digests')}")
        if "sound" in seen:
            print("  the replay's sound went through " + " ".join(seen["sound"])
                  + " into the null device of the player's ~/.asoundrc")
    if failures:
        sys.exit(f"{len(failures)} checks failed")
    print("ok: the archive runs in every clean system")


if __name__ == "__main__":
    main(*sys.argv[1:])
