#!/usr/bin/env python3
"""Reports how each PGN file lays out its text: line ends, byte-order mark, Ctrl-Z, the
longest move text line and the most common ones, the move-number style, and whether the file
ends with a line end. It reads only; the packed format's layout rule is chosen from this."""
import collections
import re
import sys

MOVE_NUMBER = re.compile(rb"(?<![\w.])(\d+)(\.+)( ?)")


def survey(path):
    data = open(path, "rb").read()
    crlf = data.count(b"\r\n")
    lf = data.count(b"\n") - crlf
    cr = data.count(b"\r") - crlf
    lines = re.split(rb"\r\n|\n|\r", data)
    moves = [l for l in lines if l.strip() and not l.lstrip().startswith(b"[")]
    lengths = collections.Counter(len(l) for l in moves)
    styles = collections.Counter()
    for m in MOVE_NUMBER.finditer(b"\n".join(moves)):
        styles[(m.group(2) + m.group(3)).decode()] += 1
    return {
        "file": path,
        "CRLF": crlf, "LF": lf, "CR": cr,
        "BOM": data.startswith(b"\xef\xbb\xbf"),
        "CtrlZ": data.count(b"\x1a"),
        "longest": max(lengths, default=0),
        "common": lengths.most_common(3),
        "numbers": dict(styles.most_common(4)),
        "ends_with_line_end": data.endswith((b"\n", b"\r")),
    }


def main(paths):
    for path in paths:
        row = survey(path)
        print("  ".join(f"{k}={v}" for k, v in row.items()))


if __name__ == "__main__":
    main(sys.argv[1:])
