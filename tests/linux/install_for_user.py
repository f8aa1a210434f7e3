"""The archive's install.sh as players run it, in homes of their own made here: from folders whose
names hold spaces, quotes, $, %, backslashes, tabs, newlines and letters beyond ASCII, started
from anywhere; with the desktop's cache tools there, missing, or failing; in an empty home, one
lived in, and one with bare folders of its own. Each time: the menu entry is valid
(desktop-file-validate) and GLib, as a desktop launches it, starts exactly this folder's game with
the file given; the icon and the file type are the archive's; nothing is written outside the
data folder; installing twice is once; a moved folder's entry follows it; and --remove leaves the
home as it found it, to the last folder, mode and byte. Wrong arguments get the usage and 2.
The game is a stand-in that writes down how it was started, so that no window opens.
Usage: install_for_user.py ARCHIVE.tar.gz|UNPACKED-FOLDER"""

import os
import shutil
import struct
import subprocess
import sys
import tarfile
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.realpath(__file__)))
from home_tree import differences, tree

ID = "example.owl.vortan"
# Folder names a player's file manager can make. The second starts with "-", as an option would.
HOSTILE = ["Spiele 1/a b'c\"d$e%f\\g ü 日本 `x` (2)", "-n\tx\ny;&|<>*?#~ \\n %f %% $HOME"]
CACHE_TOOLS = ["update-mime-database", "update-desktop-database", "gtk-update-icon-cache"]
# All install.sh may use besides the shell's own commands: the runs without the cache tools
# have these alone.
BASE_TOOLS = ["awk", "cat", "chmod", "cp", "find", "head", "iconv", "mkdir", "mv", "od", "rm",
              "rmdir", "sed", "sleep"]
STAND_IN = """#!/bin/sh
printf '%s\\0' "$0" "$@" >"$VORTAN_STARTED"
"""

failures = []


def check(condition, message):
    if condition:
        print("ok: " + message)
    else:
        print("FAIL: " + message, file=sys.stderr)
        failures.append(message)
    return condition


def unpack(source, into):
    """The archive's one folder, unpacked (or copied) into INTO; returns its path."""
    if os.path.isdir(source):
        return shutil.copytree(source, os.path.join(into, "vortan"), symlinks=True)
    with tarfile.open(source) as archive:
        archive.extractall(into)
    (folder,) = os.listdir(into)
    return os.path.join(into, folder)


def archive_icons(folder):
    """The archive's PNG icons by size ("32x32": path), read from their headers."""
    found = {}
    for where, _, names in os.walk(folder):
        for name in names:
            with open(os.path.join(where, name), "rb") as f:
                header = f.read(24)
            if name.endswith(".png") and header[:8] == b"\x89PNG\r\n\x1a\n":
                width, height = struct.unpack(">II", header[16:24])
                found[f"{width}x{height}"] = os.path.join(where, name)
    return found


def tool_folder(where, tools, failing=False):
    """A folder for PATH: the base tools, and the cache tools real or failing (each leaving a
    broken file behind, as a tool killed halfway would), or none."""
    os.makedirs(where)
    for name in BASE_TOOLS:
        os.symlink(shutil.which(name), os.path.join(where, name))
    for name in tools:
        path = os.path.join(where, name)
        if failing:
            with open(path, "w") as f:
                f.write('#!/bin/sh\nfor last; do :; done\n: >"$last/broken.cache"\nexit 1\n')
            os.chmod(path, 0o755)
        else:
            os.symlink(shutil.which(name), path)
    return where


def lived_in(data):
    """A home where other programs installed their own entry, icon and type, with the caches."""
    for folder in ["applications", "mime/packages", "icons/hicolor/32x32/apps"]:
        os.makedirs(os.path.join(data, folder))
    with open(os.path.join(data, "applications", "other.desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Other\nExec=other %f\nIcon=other\n"
                "MimeType=application/x-other;\n")
    with open(os.path.join(data, "mime", "packages", "other.xml"), "w") as f:
        f.write('<?xml version="1.0"?>\n<mime-info xmlns='
                '"http://www.freedesktop.org/standards/shared-mime-info">\n'
                '  <mime-type type="application/x-other"><glob pattern="*.other"/></mime-type>\n'
                '</mime-info>\n')
    shutil.copyfile("/usr/share/icons/hicolor/index.theme",
                    os.path.join(data, "icons", "hicolor", "index.theme"))
    subprocess.run(["convert", "-size", "32x32", "xc:blue",
                    os.path.join(data, "icons", "hicolor", "32x32", "apps", "other.png")],
                   check=True)
    subprocess.run(["update-mime-database", os.path.join(data, "mime")], check=True,
                   capture_output=True)
    subprocess.run(["update-desktop-database", os.path.join(data, "applications")], check=True)
    subprocess.run(["gtk-update-icon-cache", "-q", os.path.join(data, "icons", "hicolor")],
                   check=True)


def uncached(data):
    """A home where other programs put their entry and icon but ran no cache tool, as many do:
    no cache is there before install.sh, and none may stay after --remove."""
    for folder in ["applications", "icons/hicolor/32x32/apps"]:
        os.makedirs(os.path.join(data, folder))
    with open(os.path.join(data, "applications", "other.desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Other\nExec=other\nIcon=other\n")
    shutil.copyfile("/usr/share/icons/hicolor/index.theme",
                    os.path.join(data, "icons", "hicolor", "index.theme"))
    subprocess.run(["convert", "-size", "32x32", "xc:blue",
                    os.path.join(data, "icons", "hicolor", "32x32", "apps", "other.png")],
                   check=True)


def bare_folders(data):
    """A home with the folders install.sh makes already there, empty: they are the player's."""
    for folder in ["applications", "mime/packages", "icons/hicolor/32x32/apps"]:
        os.makedirs(os.path.join(data, folder))


def run(install, world, home, xdg, path, cwd, *args):
    env = {"HOME": home, "PATH": path, "LC_ALL": "C.UTF-8"}
    if xdg is not None:
        env["XDG_DATA_HOME"] = xdg
    return subprocess.run([shutil.which("sh"), install, *args], cwd=cwd, env=env, capture_output=True)


def started_by_menu(entry, world, replay):
    """How GLib, as a desktop does, starts the entry with a file: the stand-in's argv."""
    started = os.path.join(os.path.dirname(world), "started")
    if os.path.exists(started):
        os.remove(started)
    launch = subprocess.run(["gio", "launch", entry, replay], capture_output=True, cwd="/",
                            env=dict(os.environ, VORTAN_STARTED=started))
    if launch.returncode != 0:
        return "gio launch failed: " + launch.stderr.decode(errors="replace")
    deadline = time.monotonic() + 10
    while time.monotonic() < deadline:
        if os.path.exists(started):
            time.sleep(0.1)
            with open(started, "rb") as f:
                return [os.fsdecode(a) for a in f.read().split(b"\0")[:-1]]
        time.sleep(0.05)
    return "the stand-in was not started"


def unescaped(value):
    """A desktop entry's string value as it reads: \\s \\n \\t \\r \\\\ undone."""
    out, i = "", 0
    while i < len(value):
        if value[i] == "\\" and i + 1 < len(value):
            out += {"s": " ", "n": "\n", "t": "\t", "r": "\r", "\\": "\\"}.get(value[i + 1], "?")
            i += 2
        else:
            out += value[i]
            i += 1
    return out


def entry_keys(entry):
    with open(entry, encoding="utf-8") as f:
        return dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line)


def check_installed(case, source, world, folder, data, output, tools):
    entry = os.path.join(data, "applications", ID + ".desktop")
    if not check(os.path.isfile(entry), f"{case}: the menu entry is in {data}/applications"):
        return
    validation = subprocess.run(["desktop-file-validate", entry], capture_output=True, text=True)
    check(validation.returncode == 0 and "error" not in validation.stdout,
          f"{case}: the entry is valid {validation.stdout}{validation.stderr}")
    game = os.path.join(folder, "vortan")
    replay = os.path.join(world, "a run.replay")
    started = started_by_menu(entry, world, replay)
    check(started == [game, replay],
          f"{case}: the menu starts this folder's game with the file: {started!r}")
    keys = entry_keys(entry)
    check(unescaped(keys.get("TryExec", "")) == game, f"{case}: TryExec names the game")
    for size, png in archive_icons(source).items():
        icon = os.path.join(data, "icons", "hicolor", size, "apps", keys.get("Icon", "?") + ".png")
        check(os.path.isfile(icon) and open(icon, "rb").read() == open(png, "rb").read(),
              f"{case}: the entry's icon {keys.get('Icon')} is the archive's, {size} in hicolor")
    mime = os.path.join(data, "mime", "packages", ID + ".xml")
    check(os.path.isfile(mime) and open(mime, "rb").read() ==
          open(os.path.join(source, ID + ".mime.xml"), "rb").read(),
          f"{case}: the .replay type is the archive's")
    globs = os.path.join(data, "mime", "globs2")
    desktop_cache = os.path.join(data, "applications", "mimeinfo.cache")
    if tools == "real":
        check(os.path.isfile(globs) and "application/x-vortan-replay:*.replay" in
              open(globs).read(), f"{case}: the MIME database knows .replay files")
        check(os.path.isfile(desktop_cache) and f"application/x-vortan-replay={ID}.desktop;" in
              open(desktop_cache).read(), f"{case}: the desktop's cache opens them with Vortan")
    else:
        check(not os.path.exists(globs) and not os.path.exists(desktop_cache),
              f"{case}: no cache without working tools, and no error either")
    check(os.fsencode(game) in os.fsencode(output.stdout.decode(errors="surrogateescape")),
          f"{case}: install.sh says what it added")


def only_under(case, before, after, world, data):
    """Every path install.sh changed is in the data folder, or one of the folders above it."""
    inside = os.fsencode(os.path.relpath(data, world))
    above = {os.path.dirname(inside)}
    while os.path.dirname(min(above)) != min(above):
        above.add(os.path.dirname(min(above)))
    outside = [path.decode(errors="backslashreplace")
               for path in set(before) | set(after) if before.get(path) != after.get(path)
               and not path.startswith(inside + b"/") and path not in above | {inside}]
    check(not outside, f"{case}: nothing is written outside {data}: {outside}")


def same(case, what, before, after):
    changed = differences(before, after)
    check(not changed, f"{case}: {what}" + ("".join("\n  " + c for c in changed[:20])))


def one_case(source, scratch, number, tools, home_kind, xdg_kind, name, start):
    case = f"case {number} ({tools} tools, {home_kind} home, XDG_DATA_HOME {xdg_kind}, {start})"
    world = os.path.join(scratch, f"world{number}")
    home = os.path.join(world, "home")
    os.makedirs(home)
    os.makedirs(os.path.join(world, "games"))
    folder = os.path.join(world, "games", name)
    os.makedirs(os.path.dirname(folder), exist_ok=True)
    shutil.copytree(source, folder, symlinks=True)
    os.remove(os.path.join(folder, "vortan"))
    with open(os.path.join(folder, "vortan"), "w") as f:
        f.write(STAND_IN)
    os.chmod(os.path.join(folder, "vortan"), 0o755)
    xdg = {"unset": None, "relative": "relative/share",
           "hostile": os.path.join(world, "da ta $x %y")}[xdg_kind]
    data = xdg if xdg_kind == "hostile" else os.path.join(home, ".local", "share")
    {"empty": lambda d: None, "lived-in": lived_in, "bare-folders": bare_folders,
     "uncached": uncached}[home_kind](data)
    bin_folder = os.path.join(world, "bin")
    path = {"real": lambda: os.environ["PATH"],
            "none": lambda: tool_folder(bin_folder, []),
            "failing": lambda: tool_folder(bin_folder, CACHE_TOOLS, failing=True)}[tools]()
    # From elsewhere by its full path, from inside the folder, or by a path relative to the cwd.
    install, cwd = {"anywhere": (os.path.join(folder, "install.sh"), "/"),
                    "inside": ("./install.sh", folder),
                    "relative": (os.path.join("games", name, "install.sh"), world)}[start]

    before = tree(world)
    done = run(install, world, home, xdg, path, cwd)
    if not check(done.returncode == 0, f"{case}: install.sh ends with 0: {done.stderr!r}"):
        return
    installed = tree(world)
    check_installed(case, source, world, folder, data, done, tools)
    only_under(case, before, installed, world, data)
    again = run(install, world, home, xdg, path, cwd)
    check(again.returncode == 0, f"{case}: a second install ends with 0")
    same(case, "installing twice is the same as once", installed, tree(world))

    moved = os.path.join(world, "moved here", name)
    os.makedirs(os.path.dirname(moved))
    os.rename(folder, moved)
    run(os.path.join(moved, "install.sh"), world, home, xdg, path, "/")
    entry = os.path.join(data, "applications", ID + ".desktop")
    started = started_by_menu(entry, world, os.path.join(world, "x.replay"))
    check(started == [os.path.join(moved, "vortan"), os.path.join(world, "x.replay")],
          f"{case}: after a move and install.sh again, the entry starts the moved game")

    removed = run(os.path.join(moved, "install.sh"), world, home, xdg, path, "/", "--remove")
    check(removed.returncode == 0 and b"out of your menu" in removed.stdout,
          f"{case}: install.sh --remove ends with 0 and says so: {removed.stderr!r}")
    os.rename(moved, folder)
    shutil.rmtree(os.path.join(world, "moved here"))
    same(case, "--remove leaves the home as it was before install.sh", before, tree(world))
    twice = run(install, world, home, xdg, path, cwd, "--remove")
    check(twice.returncode == 0 and b"was not in your menu" in twice.stdout,
          f"{case}: --remove with nothing installed ends with 0 and says so")
    same(case, "--remove with nothing installed changes nothing", before, tree(world))


def refusals(source, scratch):
    """Wrong arguments, a folder without the game, a folder name no entry can hold: nothing is
    written, and the player is told."""
    world = os.path.join(scratch, "refusals")
    home = os.path.join(world, "home")
    os.makedirs(home)
    folder = shutil.copytree(source, os.path.join(world, "vortan"), symlinks=True)
    path = os.environ["PATH"]
    before = tree(world)
    for args in (["--bogus"], ["--remove", "now"], ["-r"], ["install"], [""]):
        wrong = run(os.path.join(folder, "install.sh"), world, home, None, path, "/", *args)
        check(wrong.returncode == 2 and wrong.stderr.startswith(b"usage: "),
              f"install.sh {args}: the usage on standard error, status 2 ({wrong.returncode})")
    helped = run(os.path.join(folder, "install.sh"), world, home, None, path, "/", "--help")
    check(helped.returncode == 0 and b"--remove" in helped.stdout, "--help says how to use it")
    same("refusals", "wrong arguments write nothing", before, tree(world))

    latin1 = os.path.join(os.fsencode(world), b"caf\xe9")
    os.rename(folder, latin1)
    bad = run(os.path.join(latin1, b"install.sh"), world, home, None, path, "/")
    check(bad.returncode == 1 and b"not UTF-8" in bad.stderr,
          f"a folder whose name is not UTF-8 is refused, and why: {bad.stderr!r}")
    os.rename(latin1, folder)
    os.remove(os.path.join(folder, "vortan"))
    lost = run(os.path.join(folder, "install.sh"), world, home, None, path, "/")
    check(lost.returncode == 1 and b"no game beside install.sh" in lost.stderr,
          f"a folder without the game is refused: {lost.stderr!r}")
    shutil.copyfile(os.path.join(source, "vortan"), os.path.join(folder, "vortan"))
    os.chmod(os.path.join(folder, "vortan"), 0o755)
    after = tree(world)
    same("refusals", "nothing is written when install.sh refuses",
         {k: v for k, v in before.items() if k != b"vortan/vortan"},
         {k: v for k, v in after.items() if k != b"vortan/vortan"})


# Stand-ins for a base tool that stop install.sh part way: a full disk at the biggest icon, after
# the folders are made; the script killed outright while it writes its menu entry.
STOPPERS = [
    ("full disk", "cp", 'for last; do :; done\ncase $last in\n'
     '  */256x256/*) echo "cp: No space left on device" >&2; exit 1 ;;\nesac\n'),
    ("killed writing the entry", "chmod", 'for last; do :; done\ncase $last in\n'
     '  *.partial) kill -9 $PPID; exit 1 ;;\nesac\n'),
]


def stopped_half_way(source, scratch):
    """install.sh stopped part way: --remove then leaves the home as it was before, as after a
    whole install, its half-written files too."""
    for number, (how, tool, script) in enumerate(STOPPERS):
        world = os.path.join(scratch, f"half-way{number}")
        home = os.path.join(world, "home")
        os.makedirs(home)
        folder = shutil.copytree(source, os.path.join(world, "vortan"), symlinks=True)
        bin_folder = tool_folder(os.path.join(world, "bin"), [])
        os.remove(os.path.join(bin_folder, tool))
        with open(os.path.join(bin_folder, tool), "w") as f:
            f.write(f'#!/bin/sh\n{script}exec {shutil.which(tool)} "$@"\n')
        os.chmod(os.path.join(bin_folder, tool), 0o755)
        before = tree(world)
        stopped = run(os.path.join(folder, "install.sh"), world, home, None, bin_folder, "/")
        check(stopped.returncode != 0, f"install.sh stopped ({how}) ends with an error")
        check(tree(world) != before, f"install.sh stopped ({how}) had written something")
        run(os.path.join(folder, "install.sh"), world, home, None, bin_folder, "/", "--remove")
        same(f"half-way ({how})", "--remove after an install stopped part way leaves the home "
             "as it was", before, tree(world))


def at_once(source, scratch):
    """Two install.sh at once, as a player clicking twice: both succeed, and --remove then
    leaves the home as it was. Tried a few times, as which one makes a folder first varies."""
    for attempt in range(4):
        world = os.path.join(scratch, f"at-once{attempt}")
        home = os.path.join(world, "home")
        os.makedirs(home)
        folder = shutil.copytree(source, os.path.join(world, "vortan"), symlinks=True)
        install = os.path.join(folder, "install.sh")
        env = {"HOME": home, "PATH": os.environ["PATH"], "LC_ALL": "C.UTF-8"}
        before = tree(world)
        both = [subprocess.Popen([shutil.which("sh"), install], cwd="/", env=env,
                                 stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
                for _ in range(2)]
        said = [p.communicate()[1] for p in both]
        check(all(p.returncode == 0 for p in both),
              f"two install.sh at once (try {attempt}) both end with 0: {said}")
        check(os.path.isfile(os.path.join(home, ".local", "share", "applications",
                                          ID + ".desktop")),
              f"two install.sh at once (try {attempt}) leave the menu entry")
        run(install, world, home, None, os.environ["PATH"], "/", "--remove")
        same(f"at once (try {attempt})", "--remove after two install.sh at once leaves the home "
             "as it was", before, tree(world))


def not_ours(source, scratch):
    """An entry of the game's name that install.sh did not write (a menu editor's override of the
    system package's entry): install.sh refuses, saying why, and --remove leaves it."""
    world = os.path.join(scratch, "not-ours")
    home = os.path.join(world, "home")
    applications = os.path.join(home, ".local", "share", "applications")
    os.makedirs(applications)
    with open(os.path.join(applications, ID + ".desktop"), "w") as f:
        f.write("[Desktop Entry]\nType=Application\nName=Vortan\nExec=vortan\nNoDisplay=true\n")
    folder = shutil.copytree(source, os.path.join(world, "vortan"), symlinks=True)
    install = os.path.join(folder, "install.sh")
    before = tree(world)
    refused = run(install, world, home, None, os.environ["PATH"], "/")
    check(refused.returncode == 1 and b"is not the one install.sh writes" in refused.stderr,
          f"install.sh over an entry it did not write refuses, and why: {refused.stderr!r}")
    same("not ours", "install.sh over an entry it did not write writes nothing", before,
         tree(world))
    left = run(install, world, home, None, os.environ["PATH"], "/", "--remove")
    check(left.returncode == 0 and b"left as it is" in left.stderr,
          f"--remove says it leaves an entry install.sh did not write: {left.stderr!r}")
    same("not ours", "--remove leaves an entry install.sh did not write", before, tree(world))


def type_added_after(source, scratch):
    """Another program adds its own file type after install.sh, its tool rebuilding the whole MIME
    database: --remove must leave that type known, as the desktop reads types only through the
    database."""
    world = os.path.join(scratch, "type-after")
    home = os.path.join(world, "home")
    os.makedirs(home)
    folder = shutil.copytree(source, os.path.join(world, "vortan"), symlinks=True)
    install = os.path.join(folder, "install.sh")
    run(install, world, home, None, os.environ["PATH"], "/")
    mime = os.path.join(home, ".local", "share", "mime")
    with open(os.path.join(mime, "packages", "other.xml"), "w") as f:
        f.write('<?xml version="1.0"?>\n<mime-info xmlns='
                '"http://www.freedesktop.org/standards/shared-mime-info">\n'
                '  <mime-type type="application/x-other"><glob pattern="*.other"/></mime-type>\n'
                '</mime-info>\n')
    subprocess.run(["update-mime-database", mime], check=True, capture_output=True)
    run(install, world, home, None, os.environ["PATH"], "/", "--remove")
    try:
        with open(os.path.join(mime, "globs2")) as f:
            globs = f.read()
    except OSError as e:
        globs = str(e)
    check("application/x-other:*.other" in globs and "x-vortan-replay" not in globs,
          f"--remove leaves another program's type added after the install known, and ours gone: "
          f"{globs[-200:]!r}")


# The cases: which tools, which home, where XDG_DATA_HOME points, the folder's name, and how
# install.sh is started. Each hostile name and each way appears with real tools.
CASES = [
    ("real", "empty", "unset", HOSTILE[0], "anywhere"),
    ("real", "empty", "unset", HOSTILE[1], "inside"),
    ("none", "empty", "unset", HOSTILE[0], "relative"),
    ("failing", "empty", "unset", HOSTILE[1], "anywhere"),
    ("real", "lived-in", "unset", HOSTILE[0], "relative"),
    ("real", "bare-folders", "unset", HOSTILE[1], "anywhere"),
    ("real", "uncached", "unset", HOSTILE[0], "anywhere"),
    ("none", "bare-folders", "unset", HOSTILE[0], "inside"),
    ("real", "empty", "hostile", HOSTILE[0], "anywhere"),
    ("real", "empty", "relative", HOSTILE[1], "anywhere"),
]


# What this test runs, by the Debian package that brings it.
NEEDED = {"gio": "libglib2.0-bin", "desktop-file-validate": "desktop-file-utils",
          "update-desktop-database": "desktop-file-utils", "update-mime-database":
          "shared-mime-info", "gtk-update-icon-cache": "gtk-update-icon-cache",
          "convert": "imagemagick"}


def main(source_arg):
    missing = sorted({package for tool, package in NEEDED.items() if not shutil.which(tool)}
                     | {tool for tool in BASE_TOOLS if not shutil.which(tool)})
    if missing:
        sys.exit(f"FAIL: this test needs {' '.join(missing)}")
    scratch = tempfile.mkdtemp(prefix="vortan-install-")
    try:
        source = unpack(source_arg, os.path.join(scratch, "archive"))
        check(os.access(os.path.join(source, "vortan"), os.X_OK), "the archive holds the game")
        for name in ("install.sh", ID + ".desktop", ID + ".mime.xml"):
            check(os.path.isfile(os.path.join(source, name)), f"the archive holds {name}")
        check("32x32" in archive_icons(source), f"the archive holds a 32 x 32 icon "
              f"({', '.join(archive_icons(source))})")
        for number, case in enumerate(CASES):
            one_case(source, scratch, number, *case)
        refusals(source, scratch)
        stopped_half_way(source, scratch)
        at_once(source, scratch)
        not_ours(source, scratch)
        type_added_after(source, scratch)
    finally:
        shutil.rmtree(scratch, ignore_errors=True)
    if failures:
        print(f"{len(failures)} checks failed", file=sys.stderr)
        sys.exit(1)
    print("ok: install.sh adds the menu entry, icon and type for the player alone, and takes "
          "them away again")


if __name__ == "__main__":
    main(sys.argv[1])
