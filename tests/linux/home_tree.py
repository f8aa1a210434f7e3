"""A folder's whole tree as a comparable value: every path under it with its kind, mode, owner,
and its contents (a file's digest, a link's target). Names are kept as bytes, whatever they
hold. Usage as a program: home_tree.py FOLDER (prints it, one entry a line)."""

import hashlib
import os
import stat
import sys


def tree(top):
    """{relative path (bytes): (kind, mode, uid, gid, contents)}; the top itself is b"."."""
    top = os.fsencode(top)
    found = {}

    def note(path, relative):
        info = os.lstat(path)
        mode = info.st_mode
        if stat.S_ISLNK(mode):
            kind, contents = "link", os.readlink(path)
        elif stat.S_ISDIR(mode):
            kind, contents = "folder", None
        elif stat.S_ISREG(mode):
            with open(path, "rb") as f:
                kind, contents = "file", hashlib.sha256(f.read()).hexdigest()
        else:
            kind, contents = "other", None
        found[relative] = (kind, oct(stat.S_IMODE(mode)), info.st_uid, info.st_gid, contents)

    note(top, b".")
    for folder, folders, files in os.walk(top):
        for name in folders + files:
            path = os.path.join(folder, name)
            note(path, os.path.relpath(path, top))
    return found


def differences(before, after):
    """What differs between two trees, one line a path: added, gone, or changed."""
    lines = []
    for path in sorted(set(before) | set(after)):
        shown = path.decode(errors="backslashreplace")
        if path not in before:
            lines.append(f"added {shown} {after[path][0]}")
        elif path not in after:
            lines.append(f"gone {shown} {before[path][0]}")
        elif before[path] != after[path]:
            lines.append(f"changed {shown}: {before[path]} -> {after[path]}")
    return lines


if __name__ == "__main__":
    for path, entry in sorted(tree(sys.argv[1]).items()):
        print(path.decode(errors="backslashreplace"), *entry)
