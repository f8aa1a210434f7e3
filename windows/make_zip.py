"""Zips the download so that the same files give the same bytes, wherever and whenever it is built:
every entry in the order given, with the time of the last commit (SOURCE_DATE_EPOCH where it is
set), the same permissions, and no owner or access time of the build machine's.
Usage: make_zip.py OUTPUT.zip SOURCE-ROOT STAGE NAME...  (each NAME a path inside STAGE)"""
import os
import subprocess
import sys
import time
import zipfile

# The earliest time a zip entry can say.
EARLIEST = 315532800  # 1980-01-01 00:00:00 UTC


def source_date(root):
    if os.environ.get("SOURCE_DATE_EPOCH"):
        return int(os.environ["SOURCE_DATE_EPOCH"])
    try:
        out = subprocess.run(["git", "-C", root, "log", "-1", "--format=%ct"],
                             capture_output=True, text=True, check=True).stdout.strip()
        return int(out)
    except (OSError, subprocess.CalledProcessError, ValueError):
        return EARLIEST  # a copy of the sources without their history


def main():
    output, root, stage, names = sys.argv[1], sys.argv[2], sys.argv[3], sys.argv[4:]
    when = time.gmtime(max(source_date(root), EARLIEST))[:6]
    partial = output + ".partial"
    with zipfile.ZipFile(partial, "w") as archive:
        for name in names:
            entry = zipfile.ZipInfo(name, date_time=when)
            entry.compress_type = zipfile.ZIP_DEFLATED
            entry.create_system = 3  # Unix, so that the permissions below are read as such
            entry.external_attr = 0o100644 << 16
            with open(os.path.join(stage, name), "rb") as source:
                archive.writestr(entry, source.read(), compresslevel=9)
    os.replace(partial, output)


if __name__ == "__main__":
    main()
