#!/usr/bin/python3
"""Writes the fuzz targets' seed corpora: OUT/pcx (panel pictures), OUT/pcx_fault (the same
with a failing read) and OUT/script (headless scripts). The pictures come from two outside writers (netpbm's ppmtopcx and ImageMagick),
from the game's own panel.pcx, and from a small encoder here for the files no writer makes:
cut short at every interesting place, runs past the last pixel, lying headers.

OUT/snapshot_memory holds changes to a real snapshot (snapshot_memory_fuzz.cpp): each
snapshot and script with no change, and with a few bytes of the data segment cleared or set.
The snapshot reader's seeds are real snapshots, which the built program writes
(scripts/lib/harden_parts.sh).

Usage: make_seeds.py SOURCE_DIR OUT_DIR
"""

import pathlib
import shutil
import struct
import subprocess
import sys
import tempfile

WIDTH, HEIGHT = 320, 200
PIXELS = WIDTH * HEIGHT
HEADER_BYTES = 128
MARKER = 0x0C


def header(version=5, encoding=1, bits=8, window=(0, 0, WIDTH - 1, HEIGHT - 1), planes=1,
           bytes_per_line=WIDTH):
    h = struct.pack("<BBBB4HHH48sBBHHHH54s", 0x0A, version, encoding, bits, *window, 72, 72,
                    bytes(48), 0, planes, bytes_per_line, 1, 0, 0, bytes(54))
    assert len(h) == HEADER_BYTES
    return h


def picture():
    """Every colour, short and long runs, and colours of C0h and above."""
    return bytes((x // 9 + (y // 4) * 7) % 256 if y % 50 < 40 else (x * y) % 256
                 for y in range(HEIGHT) for x in range(WIDTH))


def encode(pixels):
    out = bytearray()
    i = 0
    while i < len(pixels):
        run = 1
        while i + run < len(pixels) and run < 63 and pixels[i + run] == pixels[i]:
            run += 1
        if run > 1 or pixels[i] >= 0xC0:
            out += bytes((0xC0 | run, pixels[i]))
        else:
            out.append(pixels[i])
        i += run
    return bytes(out)


def palette():
    return bytes((i * 3 + c * 85) % 256 for i in range(256) for c in range(3))


def whole(head=None, data=None, tail=None):
    head = header() if head is None else head
    data = encode(picture()) if data is None else data
    tail = bytes((MARKER,)) + palette() if tail is None else tail
    return head + data + tail


def outside_writers(work):
    """The picture as netpbm and ImageMagick write it, each given the same 256-colour image."""
    pixels, colours = picture(), palette()
    ppm = work / "picture.ppm"
    with open(ppm, "wb") as f:
        f.write(b"P6\n%d %d\n255\n" % (WIDTH, HEIGHT))
        f.write(b"".join(colours[p * 3:p * 3 + 3] for p in pixels))
    written = {}
    runs = {
        "netpbm.pcx": ["ppmtopcx", "-8bit", str(ppm)],
        "imagemagick.pcx": ["convert", str(ppm), "-type", "Palette", "PCX:-"],
    }
    for name, command in runs.items():
        if shutil.which(command[0]) is None:
            sys.exit(f"make_seeds.py: {command[0]} is not installed (scripts/install-deps)")
        written[name] = subprocess.run(command, check=True, capture_output=True).stdout
    return written


def crafted(reference):
    data = encode(picture())
    tail = bytes((MARKER,)) + palette()
    image_end = len(reference) - len(tail)
    seeds = {f"cut_at_{n}.pcx": reference[:n] for n in (0, 1, 127, 128, 129)}
    seeds["cut_inside_data.pcx"] = reference[:HEADER_BYTES + len(data) // 2]
    seeds["cut_before_marker.pcx"] = reference[:image_end]
    seeds["cut_inside_palette.pcx"] = reference[:image_end + 1 + 300]
    seeds["cut_after_run_count.pcx"] = whole(data=encode(picture()[:PIXELS - 10]) + b"\xff",
                                             tail=b"")
    seeds["run_across_last_pixel.pcx"] = whole(data=encode(picture()[:PIXELS - 10]) +
                                               b"\xff\x07")
    seeds["count_zero_runs.pcx"] = whole(data=b"\xc0\x33" * 500 + data + b"\xc0\x0c")
    seeds["every_pixel_a_run.pcx"] = whole(data=b"".join(bytes((0xC1, p)) for p in picture()))
    seeds["all_ff.pcx"] = b"\xff" * (HEADER_BYTES + 2100 + 769)
    seeds["all_ff_data.pcx"] = whole(data=b"\xff" * 2100)
    seeds["marker_inside_data.pcx"] = whole(data=encode(bytes((MARKER,)) * PIXELS))
    seeds["no_marker_then_one.pcx"] = whole(tail=b"\x0b" + bytes((MARKER,)) + palette())
    seeds["version_3.pcx"] = whole(head=header(version=3))
    seeds["depth_4.pcx"] = whole(head=header(bits=4))
    lies = {
        "bytes_per_line_319": header(bytes_per_line=319),
        "bytes_per_line_0": header(bytes_per_line=0),
        "bytes_per_line_65535": header(bytes_per_line=65535),
        "three_planes": header(planes=3),
        "encoding_0": header(encoding=0),
        "huge_window": header(window=(0, 0, 65535, 65535)),
    }
    for name, head in lies.items():
        seeds[f"header_{name}.pcx"] = whole(head=head)
    return seeds


KEY_NAMES = ["Esc", "Backspace", "Tab", "Enter", "LShift", "Space", "Minus", "Plus",
             *[f"F{n}" for n in range(1, 13)], "Up", "Down", "Left", "Right", "GreyUp",
             "GreyDown", "GreyLeft", "GreyRight", *"ABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789",
             "0x19", "0x7f"]


def script_seeds(source):
    seeds = {p.name: p.read_bytes() for p in sorted((source / "tests" / "e2e").glob("*.txt"))}
    lines = [f"{i} {verb} {key}" for i, key in enumerate(KEY_NAMES) for verb in ("press", "release")]
    lines += [f"{100 + i} mouse {x} {y} {b}  # motion" for i, (x, y, b) in enumerate(
        [(0, 0, "none"), (320, 200, "left"), (-1, 500, "right"), (160, 100, "both")])]
    seeds["every_action.txt"] = ("\n".join(lines) + "\n").encode()
    return seeds


def dictionary():
    words = ["press", "release", "mouse", "none", "left", "right", "both", "#", "\\x0A",
             "4294967295", "-32768", "32767", *KEY_NAMES]
    return "".join(f'"{w}"\n' for w in words)


def with_read_faults(pictures):
    """The fault target's inputs: two bytes (low first) naming the read that fails, then the
    file. Read 0 is the header's, each later one a 256-byte refill; 65,535 is past them all."""
    faults = {}
    for name in ("reference.pcx", "panel.pcx", "netpbm.pcx"):
        for read in (0, 1, 2, 100, 250, 251, 252, 65535):
            faults[f"{read}-{name}"] = struct.pack("<H", read) + pictures[name]
    return faults


def memory_changes():
    """A choice byte (bit 0 the snapshot, the rest the script), then changes of 4 bytes each:
    a 24-bit offset, low byte first, and the byte written there."""
    seeds = {}
    for choice in range(6):
        seeds[f"{choice}-unchanged"] = bytes([choice])
        for offset in (16, 1000, 8000, 20000, 40000):
            for value in (0x00, 0xFF):
                seeds[f"{choice}-{offset}-{value:02x}"] = bytes([choice]) + struct.pack(
                    "<I", offset)[:3] + bytes([value])
    return seeds


def write_all(directory, files):
    directory.mkdir(parents=True, exist_ok=True)
    for name, content in files.items():
        (directory / name).write_bytes(content)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    source, out = pathlib.Path(sys.argv[1]), pathlib.Path(sys.argv[2])
    reference = whole()
    pictures = {"reference.pcx": reference, "panel.pcx": (source / "assets/panel.pcx").read_bytes()}
    with tempfile.TemporaryDirectory() as work:
        pictures.update(outside_writers(pathlib.Path(work)))
    pictures.update(crafted(reference))
    write_all(out / "pcx", pictures)
    write_all(out / "pcx_fault", with_read_faults(pictures))
    write_all(out / "script", script_seeds(source))
    (out / "script.dict").write_text(dictionary())
    write_all(out / "snapshot_memory", memory_changes())


if __name__ == "__main__":
    main()
