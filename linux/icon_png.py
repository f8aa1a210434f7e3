"""Writes the icon of one size from the Windows icon file (drawn by the art generator at every
size a desktop asks for) as a PNG for the desktop's icon theme. Its pixels go in uncompressed
(stored deflate blocks), as the download's gzip packs them anyway: the same icon gives the same
bytes whatever zlib the building machine has.
Usage: icon_png.py ICON.ico SIZE OUTPUT.png"""
import struct
import sys
import zlib


def chunk(kind, body):
    return (struct.pack(">I", len(body)) + kind + body +
            struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF))


def stored(data):
    # zlib's stream of deflate blocks that keep the bytes as they are, 65535 at most each.
    out = bytearray(b"\x78\x01")
    for start in range(0, max(len(data), 1), 65535):
        block = data[start:start + 65535]
        last = 1 if start + 65535 >= len(data) else 0
        out += struct.pack("<BHH", last, len(block), 0xFFFF ^ len(block)) + block
    return bytes(out + struct.pack(">I", zlib.adler32(data) & 0xFFFFFFFF))


def image_of_size(icon, size):
    count = struct.unpack_from("<HHH", icon)[2]
    for i in range(count):
        width, height, _, _, _, _, length, offset = struct.unpack_from("<BBBBHHII", icon, 6 + 16 * i)
        if (width or 256) == size and (height or 256) == size:
            return icon[offset:offset + length]
    sys.exit(f"icon_png: the icon has no {size} x {size} image")


def main():
    icon_path, size, output = sys.argv[1], int(sys.argv[2]), sys.argv[3]
    with open(icon_path, "rb") as f:
        image = image_of_size(f.read(), size)
    header, width, height, _, bits = struct.unpack_from("<IiiHH", image)
    if bits != 32 or width != size or height != 2 * size:
        sys.exit(f"icon_png: the {size} x {size} image is not 32-bit colour with alpha")
    # The bitmap's rows go from the bottom up, each pixel blue, green, red, alpha.
    rows = bytearray()
    for y in range(size - 1, -1, -1):
        start = header + y * size * 4
        row = image[start:start + size * 4]
        rows.append(0)  # no filter
        for x in range(0, len(row), 4):
            rows += bytes((row[x + 2], row[x + 1], row[x], row[x + 3]))
    png = (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)) +
           chunk(b"IDAT", stored(bytes(rows))) + chunk(b"IEND", b""))
    with open(output, "wb") as f:
        f.write(png)


if __name__ == "__main__":
    main()
