"""Writes the Linux download's .tar.gz so that the same files give the same bytes, wherever and
whenever it is built: the entries sorted by name, each folder before what it holds, all with the
time of the last commit (SOURCE_DATE_EPOCH where it is set), owned by 0:0 with no user or group
name, modes 755 for folders and programs and 644 for the rest, and a gzip header with no file
name or time.
Usage: make_tar.py OUTPUT.tar.gz SOURCE-ROOT STAGE NAME...  (each NAME a file's path inside STAGE)"""
import gzip
import io
import os
import subprocess
import sys
import tarfile


def source_date(root):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", root, "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True).stdout.strip()
        return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return 0  # a copy of the sources without their history


def entry(name, when, mode, kind=tarfile.REGTYPE, size=0):
    info = tarfile.TarInfo(name)
    info.type = kind
    info.mode = mode
    info.mtime = when
    info.size = size
    info.uid = info.gid = 0
    info.uname = info.gname = ""
    return info


def main():
    output, root, stage, names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    when = source_date(root)
    folders = set()
    for name in names:
        parts = name.split("/")[:-1]
        folders.update("/".join(parts[:i]) for i in range(1, len(parts) + 1))
    data = io.BytesIO()
    with tarfile.open(fileobj=data, mode="w", format=tarfile.USTAR_FORMAT) as archive:
        for name in sorted(folders | set(names), key=lambda n: n.split("/")):
            path = os.path.join(stage, name)
            if name in folders:
                archive.addfile(entry(name + "/", when, 0o755, tarfile.DIRTYPE))
                continue
            with open(path, "rb") as source:
                body = source.read()
            mode = 0o755 if os.stat(path).st_mode & 0o100 else 0o644
            archive.addfile(entry(name, when, mode, size=len(body)), io.BytesIO(body))
    partial = output + ".partial"
    with open(partial, "wb") as raw:
        with gzip.GzipFile(filename="", mode="wb", fileobj=raw, compresslevel=9, mtime=0) as out:
            out.write(data.getvalue())
    os.replace(partial, output)


if __name__ == "__main__":
    main()
