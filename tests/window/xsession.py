"""Drives the game in a real X session as a person would, and reads what the screen shows.

Everything is checked against facts that hold whatever the artwork: the committed pictures are
read from the asset folder, never a stored screenshot."""

import os
import re
import struct
import subprocess
import sys
import tempfile
import time


def fail(message):
    print("FAIL: " + message, file=sys.stderr)
    sys.exit(1)


def check(condition, message):
    if not condition:
        fail(message)
    print("ok: " + message)


class Picture:
    """Pixels as (r, g, b) tuples, rows top to bottom."""

    def __init__(self, width, height, rows):
        self.width, self.height, self.rows = width, height, rows

    def at(self, x, y):
        return self.rows[y][x]


def read_ppm(data):
    # P6, one maxval of 255, as ImageMagick writes it.
    header = re.match(rb"P6\s+(\d+)\s+(\d+)\s+255\s", data)
    width, height = int(header.group(1)), int(header.group(2))
    pixels = data[header.end():]
    rows = []
    for y in range(height):
        line = pixels[y * width * 3:(y + 1) * width * 3]
        rows.append([tuple(line[i:i + 3]) for i in range(0, width * 3, 3)])
    return Picture(width, height, rows)


def save_ppm(picture, path):
    with open(path, "wb") as f:
        f.write(b"P6 %d %d 255\n" % (picture.width, picture.height))
        f.write(bytes(c for row in picture.rows for p in row for c in p))


def read_bmp(path):
    """An uncompressed bitmap of 24 or 32 bits per pixel."""
    with open(path, "rb") as f:
        data = f.read()
    offset = struct.unpack_from("<I", data, 10)[0]
    width, height, _, bits = struct.unpack_from("<iiHH", data, 18)
    if bits not in (24, 32):
        fail(f"{path}: {bits} bits per pixel is not read here")
    step = bits // 8
    stride = (width * step + 3) & ~3
    rows = []
    for y in range(abs(height)):
        source = height - 1 - y if height > 0 else y
        base = offset + source * stride
        rows.append([(data[base + x * step + 2], data[base + x * step + 1], data[base + x * step])
                     for x in range(width)])
    return Picture(width, abs(height), rows)


def decode_picture(path):
    """Any picture ImageMagick reads (the JPEG splash)."""
    return read_ppm(subprocess.run(["convert", path, "-depth", "8", "ppm:-"], check=True,
                                   capture_output=True).stdout)


class Window:
    def __init__(self, wid, name, width, height, x, y):
        self.id, self.name = wid, name
        self.width, self.height, self.x, self.y = width, height, x, y

    def icon(self):
        """The window's icon as (width, height, [(r, g, b, alpha)...]), or None."""
        out = subprocess.run(["xprop", "-id", self.id, "-notype", "-f", "_NET_WM_ICON", "32c",
                              "=$0+", "_NET_WM_ICON"], capture_output=True, text=True).stdout
        if "=" not in out:
            return None
        values = [int(v) for v in re.findall(r"\d+", out.split("=", 1)[1])]
        w, h = values[0], values[1]
        argb = values[2:2 + w * h]
        return w, h, [((v >> 16) & 255, (v >> 8) & 255, v & 255, v >> 24) for v in argb]

    def size_hints(self):
        return subprocess.run(["xprop", "-id", self.id, "WM_NORMAL_HINTS"], capture_output=True,
                              text=True).stdout

    def frame_extents(self):
        """The frame a window manager drew round the window (left, right, top, bottom), or None
        where nobody framed it."""
        out = subprocess.run(["xprop", "-id", self.id, "_NET_FRAME_EXTENTS"],
                             capture_output=True, text=True).stdout
        values = [int(v) for v in re.findall(r"\d+", out.split("=", 1)[1])] if "=" in out else []
        return tuple(values) if len(values) == 4 else None

    def outer(self):
        """The window with its frame, if it has one: (x, y, width, height)."""
        left, right, top, bottom = self.frame_extents() or (0, 0, 0, 0)
        return (self.x - left, self.y - top, self.width + left + right,
                self.height + top + bottom)

    def states(self):
        """The window's states as its window manager keeps them (_NET_WM_STATE_FULLSCREEN, ...)."""
        out = subprocess.run(["xprop", "-id", self.id, "_NET_WM_STATE"], capture_output=True,
                             text=True).stdout
        return set(re.findall(r"_NET_WM_STATE_\w+", out.split("=", 1)[1])) if "=" in out else set()

    def viewable(self):
        info = subprocess.run(["xwininfo", "-id", self.id], capture_output=True, text=True)
        return "Map State: IsViewable" in info.stdout

    def now(self):
        """The same window as it is now, or None where it is not on the screen."""
        info = subprocess.run(["xwininfo", "-id", self.id], capture_output=True, text=True).stdout
        if "Map State: IsViewable" not in info:
            return None
        field = lambda name: int(re.search(name + r":\s+(-?\d+)", info).group(1))
        return Window(self.id, self.name, field("Width"), field("Height"),
                      field("Absolute upper-left X"), field("Absolute upper-left Y"))

    def motif_decorations(self):
        """The decorations the window asks a window manager for, or None if it asks nothing."""
        out = subprocess.run(["xprop", "-id", self.id, "_MOTIF_WM_HINTS"],
                             capture_output=True, text=True).stdout
        values = re.findall(r"0x[0-9a-f]+|\d+", out.split("=", 1)[-1]) if "=" in out else []
        if len(values) < 3 or not int(values[0], 0) & 2:
            return None
        return int(values[2], 0)


def windows_named(name):
    """Top-level windows whose title is exactly name (xdotool matches without regard to case),
    at their place on the screen: a window manager puts each into a frame of its own."""
    tree = subprocess.run(["xwininfo", "-root", "-tree"], capture_output=True, text=True).stdout
    found = []
    for m in re.finditer(r'^\s*(0x[0-9a-f]+) "([^"]*)":.*?(\d+)x(\d+)[+-]-?\d+[+-]-?\d+\s+'
                         r'\+(-?\d+)\+(-?\d+)', tree, re.M):
        if m.group(2) == name:
            found.append(Window(m.group(1), name, *map(int, m.group(3, 4, 5, 6))))
    return found


def window_manager():
    """Whether a window manager has the display: it names a window of its own on the root window
    and again on that window itself."""
    def named(window):
        out = subprocess.run(["xprop", "-id", window, "_NET_SUPPORTING_WM_CHECK"],
                             capture_output=True, text=True).stdout
        m = re.search(r"window id # (0x[0-9a-f]+)", out)
        return m.group(1) if m else None
    root = subprocess.run(["xwininfo", "-root"], capture_output=True, text=True).stdout
    check = named(re.search(r"Window id: (0x[0-9a-f]+)", root).group(1))
    return check is not None and named(check) == check


def focused_window():
    """The id of the window that has the keyboard focus, as xwininfo writes ids."""
    out = subprocess.run(["xdotool", "getwindowfocus"], capture_output=True, text=True).stdout
    return hex(int(out)) if out.strip().isdigit() else None


START_MIDDLE = (404, 156)   # of the Start area (344, 136, 121 x 41)
OPTIONS_MIDDLE = (406, 396)  # of the Options area (328, 376, 157 x 41)


def screen_size():
    out = subprocess.run(["xdpyinfo"], capture_output=True, text=True).stdout
    for line in out.splitlines():
        if "dimensions:" in line:
            w, h = line.split()[1].split("x")
            return int(w), int(h)
    fail("no screen size from xdpyinfo")


def fitted(window):
    """Where the 798 x 602 picture lies in the window: the largest whole factor from twice up,
    otherwise scaled smoothly to fit; centred."""
    factor = min(window.width // 798, window.height // 602)
    if factor >= 2:
        w, h = 798 * factor, 602 * factor
    elif window.width * 602 <= window.height * 798:
        w, h = window.width, round(window.width * 602 / 798)
    else:
        w, h = round(window.height * 798 / 602), window.height
    return (window.width - w) // 2, (window.height - h) // 2, w, h


def to_screen(window, x, y):
    left, top, w, h = fitted(window)
    return window.x + left + (x * w + w // 2) // 798, window.y + top + (y * h + h // 2) // 602


def wait_for(what, predicate, timeout=10.0, seen=None):
    """The predicate's first true value; `seen` says what there was instead, when none came."""
    deadline = time.monotonic() + timeout
    while time.monotonic() < deadline:
        value = predicate()
        if value:
            return value
        time.sleep(0.05)
    fail(f"timed out waiting for {what}" + (f" ({seen()})" if seen else ""))


def shown_window(name):
    """The window of that title that is on the screen, or None. Its place is read once it shows:
    until then a window manager may still be taking it into a frame and moving it."""
    return next((now for now in (w.now() for w in windows_named(name)) if now), None)


def wait_for_window(name, timeout=10.0):
    return wait_for(f'the window "{name}"', lambda: shown_window(name), timeout)


def wait_for_placed_window(name, timeout=10.0):
    """The window once it stands centred on the screen, its frame included: a window manager
    frames it as it shows, and the game then places it again with the frame in the reckoning."""
    width, height = screen_size()
    last = [None]

    def placed():
        last[0] = shown_window(name)
        if not last[0]:
            return None
        x, y, w, h = last[0].outer()
        return last[0] if (x, y) == ((width - w) // 2, (height - h) // 2) else None
    return wait_for(f'the window "{name}" centred on the screen with its frame', placed, timeout,
                    lambda: f"with its frame at {last[0].outer()}" if last[0] else "not shown")


def screenshot():
    data = subprocess.run(["import", "-window", "root", "-depth", "8", "ppm:-"], check=True,
                          capture_output=True).stdout
    return read_ppm(data)


def xdotool(*args):
    subprocess.run(["xdotool", *map(str, args)], check=True)


def hold_display():
    """Keeps a client connected, so that the bare server does not reset between our short-lived
    tools, and names the window-manager hints atom as a window manager would: only then does
    SDL state its windows' decorations."""
    keeper = subprocess.Popen(["xprop", "-root", "-spy"], stdout=subprocess.DEVNULL)
    wait_for("the X server", lambda: subprocess.run(["xprop", "-root", "-f", "_MOTIF_WM_HINTS",
                                                      "32c", "-set", "_MOTIF_WM_HINTS", "0"],
                                                     capture_output=True).returncode == 0)
    # A keeper that could not connect holds nothing: the server would forget the atom.
    time.sleep(0.1)
    if keeper.poll() is not None:
        keeper = hold_display()
    return keeper


def past_splash():
    splash = wait_for_window("Vortan")
    xdotool("key", "space")
    return splash, wait_for_window("VORTAN")


def start_play(game, window):
    time.sleep(0.3)
    xdotool("mousemove", *to_screen(window, *START_MIDDLE))
    xdotool("click", "1")
    wait_for("play to begin", lambda: "sound: start biplansound looped" in game.sound_log())


class Game:
    """The game started with the window tests' environment, a settings folder of its own and its
    sound calls written to a log on standard error. `stderr` may instead be "closed" or
    "dead pipe"; with `stats` its frame statistics go to a file that stats() reads."""

    def __init__(self, executable, log_path=None, stderr="log", extra_env=None, config=None,
                 stats=False, args=()):
        self.keeper = hold_display()
        self.config = config or tempfile.mkdtemp(prefix="vortan-config-")
        self.log_path = log_path or os.path.join(self.config, "stderr.log")
        self.stats_path = os.path.join(self.config, "stats.out")
        env = dict(os.environ, SDL_AUDIODRIVER=os.environ.get("SDL_AUDIODRIVER", "dummy"),
                   VORTAN_NO_ERROR_BOX="1", VORTAN_TRACE_SOUND="1", XDG_CONFIG_HOME=self.config)
        if stats:
            env["VORTAN_STATS"] = "1"
        env.update(extra_env or {})
        kwargs = {}
        if stderr == "log":
            self.log = open(self.log_path, "w")
            kwargs["stderr"] = self.log
        elif stderr == "closed":
            kwargs["preexec_fn"] = lambda: os.close(2)
        elif stderr == "dead pipe":
            reader, writer = os.pipe()
            os.close(reader)
            kwargs["stderr"] = writer
        # The run's recording: the file --record names, else the one beside the settings.
        self.recording = (args[list(args).index("--record") + 1] if "--record" in args
                          else os.path.join(self.config, "vortan", "last.replay"))
        self.stats_file = open(self.stats_path, "w")
        self.process = subprocess.Popen([executable, *args], env=env, stdout=self.stats_file, **kwargs)
        if stderr == "dead pipe":
            os.close(writer)

    def sound_log(self):
        with open(self.log_path) as f:
            return [line.strip() for line in f if line.startswith("sound: ")]

    def errors(self):
        """What the game wrote on standard error besides its sound calls, the last of it."""
        if not os.path.exists(self.log_path):
            return ""
        with open(self.log_path) as f:
            return "".join(line for line in f if not line.startswith("sound: "))[-3000:]

    def stats(self):
        """The statistics lines, by their first word: "frames N seconds S ..." gives
        {"frames": ["N", "seconds", "S", ...]}."""
        with open(self.stats_path) as f:
            return {words[0]: words[1:] for words in (line.split() for line in f) if words}

    def tick_now(self):
        """The number of the tick that reads a key pressed now, read off the run's recording: a
        key the game has no use for (X) is written there with that number once the tick is over.
        In play only: the menu runs no tick."""
        def stamps():
            with open(self.recording) as f:
                return re.findall(r"^(\d+) key 88$", f.read(), re.M)
        seen = len(stamps())
        xdotool("key", "x")
        return wait_for("a tick of the game to read X", lambda: (stamps()[seen:] or [None])[0])

    def wait_ticks(self, count):
        """Returns once the game has run `count` more ticks. What did not happen meanwhile says
        something only of a game that ran: one that runs no tick fails here, however long the
        test would have waited."""
        until = int(self.tick_now()) + count
        wait_for(f"{count} ticks of the game", lambda: int(self.tick_now()) >= until)

    def wait_exit(self, timeout):
        try:
            return self.process.wait(timeout=timeout)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
            fail(f"the game was still running {timeout} s later")

    def ends_within(self, seconds, what):
        """Waits for the program to end, which it must within `seconds`, with status 0.

        A sanitized build checks its whole heap for leaks on the way out, which alone can take
        most of a second on a busy machine: its runs say so with VORTAN_EXIT_ALLOWANCE (extra
        seconds), so that a slow exit there is not taken for a hang."""
        seconds += float(os.environ.get("VORTAN_EXIT_ALLOWANCE", "0"))
        asked = time.monotonic()
        try:
            status = self.process.wait(timeout=seconds)
        except subprocess.TimeoutExpired:
            fail(f"{what}: still running {seconds} s later")
        took = time.monotonic() - asked
        check(status == 0, f"{what}: exit status {status} (0 wanted) in {took:.2f} s\n"
              + self.errors())
        check(took < seconds, f"{what}: ended within {seconds} s")

    def kill(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.keeper.kill()
        self.keeper.wait()
