"""Prints the address of the first Debian archive that the apt sources files given name, not
counting security archives, in either form apt keeps them in: deb822 stanzas (field names in any
case, a stanza with "Enabled: no" skipped) or one-line entries, an entry that is a list of
mirrors standing for the mirrors it lists. A snapshot of the archive serves as well. Prints an empty
line when there is none.
Usage: debian-archive.py SOURCES-FILE...   (files that are missing are passed over)"""
import re
import sys

ARCHIVE = re.compile(r"^[a-z+]+://\S+/debian(/\d{8}T\d{6}Z)?/?$")
ONE_LINE = re.compile(r"\s*deb\s+(\[[^]]*\]\s+)?(\S+)\s+(\S+)")


def stanza_fields(stanza):
    """A deb822 stanza's fields by their names in lower case; a line that starts with a space
    goes on the field before it."""
    fields, last = {}, None
    for line in stanza.splitlines():
        if line.startswith("#"):
            continue
        if line[:1] in (" ", "\t") and last:
            fields[last] += " " + line.strip()
        elif ":" in line:
            name, value = line.split(":", 1)
            last = name.strip().lower()
            fields[last] = value.strip()
    return fields


def addresses(path, text):
    if path.endswith(".sources"):
        for stanza in re.split(r"\n\s*\n", text):
            fields = stanza_fields(stanza)
            if "deb" not in fields.get("types", "").split():
                continue
            if fields.get("enabled", "yes").lower() in ("no", "false", "without", "off", "0"):
                continue
            if any(suite.endswith("-security") for suite in fields.get("suites", "").split()):
                continue
            yield from fields.get("uris", "").split()
    else:
        for line in text.splitlines():
            entry = ONE_LINE.match(line)
            if entry and not entry.group(3).endswith("-security"):
                yield entry.group(2)


def read(path):
    try:
        with open(path, encoding="utf-8", errors="replace") as f:
            return f.read()
    except OSError:
        return ""


def mirrors(address):
    """The addresses an entry stands for: itself, or for a mirror list (mirror+file:, as cloud
    images name their archive) the mirrors the list names, one a line."""
    if not address.startswith("mirror+file:"):
        return [address]
    listed = read(address[len("mirror+file:"):].removeprefix("//"))
    return [line.split()[0] for line in listed.splitlines()
            if line.strip() and not line.lstrip().startswith("#")]


def main(paths):
    for path in paths:
        for entry in addresses(path, read(path)):
            for address in mirrors(entry):
                if ARCHIVE.match(address):
                    print(address)
                    return
    print()


if __name__ == "__main__":
    main(sys.argv[1:])
