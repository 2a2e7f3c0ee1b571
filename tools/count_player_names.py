#!/usr/bin/env python3
"""Chooses the texts of the player rows of the tag dictionary from real PGN collections.

The tag dictionary has 103 rows whose places (and so codes) are fixed but whose texts are
players' names in one of five forms (see src/core/dictionary/tag_code_order.h). This script reads
every PGN file under the corpus folders clean/ and raw/, splits the tag lines into words the
way the packer does, and fills each form's rows with the candidates that save the most bytes:
an unknown word costs its length plus one space, a known one its code (1 byte on page 0, 2
bytes on pages 1 to 3), so a row saves occurrences x (length + 1 - code length).

Candidates are real players' names: surnames and given names taken from the White and Black
values written "Surname, Given" or "Surname,Given". Where a form has more rows than words that
occur, the rest go to the names that stand most often as players. Ties go to the smaller text
in byte order, so the output depends only on the corpus.

  tools/count_player_names.py [--corpus DIR] [--check]

It prints the choice and the bytes saved; --check prints nothing and fails when the header
holds other texts. The header is never rewritten: its words are part of every stored packed
file, so a different choice would change what existing files unpack to.
"""
import argparse
import collections
import os
import re
import sys

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
HEADER = os.path.join(ROOT, "src", "dictionary", "tag_code_order.h")
DEFAULT_CORPUS = os.path.join(ROOT, "..", "shared", "corpus")
CORPUS_FOLDERS = ("clean", "raw")

TAG_LOW_BYTES = [b for b in range(4, 256) if b not in (10, 13) and not 32 <= b <= 127]
MAX_WORD = 63
MAX_LINE = 255

SURNAME = r"[A-Z][A-Za-z'-]*[A-Za-z]"        # at least two letters, e.g. So, Vachier-Lagrave
GIVEN = r"[A-Z][a-z][A-Za-z'-]*"              # a given name written out
GIVEN_OR_INITIAL = r"[A-Z][A-Za-z'.-]*"       # Magnus, M, M., Jan-Krzysztof

FORMS = {
    "P1": re.compile(rf'"({SURNAME}),({GIVEN_OR_INITIAL})"\]'),
    "P2": re.compile(rf'"({SURNAME})'),
    "P3": re.compile(rf'"({SURNAME})"\]'),
    "P4": re.compile(rf'({GIVEN})"\]'),
    "P5": re.compile(rf"({SURNAME})"),
}

LITERAL = re.compile(r'"((?:[^"\\]|\\.)*)"')
ROW = re.compile(r'^\s*("(?:[^"\\]|\\.)*"),\s*// player (P[1-5])\s*$')


def unescape(body):
    return re.sub(r"\\(.)", r"\1", body)


def escape(text):
    return '"' + text.replace("\\", "\\\\").replace('"', '\\"') + '"'


def read_header():
    """The header's lines, the words in code order, and the player rows (index, form, line)."""
    lines = open(HEADER, encoding="ascii").read().split("\n")
    begin = next(i for i, l in enumerate(lines) if "TagCodeOrder[] = {" in l)
    end = next(i for i in range(begin, len(lines)) if lines[i].startswith("};"))
    words, rows = [], []
    for i in range(begin + 1, end):
        if lines[i].lstrip().startswith("//"):
            continue
        m = ROW.match(lines[i])
        if m:
            rows.append((len(words), m.group(2), i))
        for lit in LITERAL.findall(lines[i]):
            words.append(unescape(lit))
    if len(words) != 616 or len(rows) != 103:
        sys.exit(f"{HEADER}: {len(words)} words, {len(rows)} player rows; expected 616 and 103")
    return lines, words, rows


def code_length(index):
    return 1 if index // len(TAG_LOW_BYTES) == 0 else 2


def corpus_files(corpus):
    for folder in CORPUS_FOLDERS:
        top = os.path.join(corpus, folder)
        for dirpath, dirnames, filenames in os.walk(top):
            dirnames.sort()
            for name in sorted(filenames):
                if name.lower().endswith(".pgn"):
                    yield os.path.join(dirpath, name)


def lines_of(data):
    """Lines as the packer reads them: CR, CR LF and LF end a line, Ctrl-Z ends the file; tabs
    are blanks, the blanks at both ends go and each inner run of blanks becomes one."""
    data = data.split(b"\x1a", 1)[0]
    for raw in re.split(rb"\r\n|\r|\n", data):
        yield b" ".join(w for w in raw.replace(b"\t", b" ").split(b" ") if w)


def tag_lines(path):
    """The lines of the tag sections: from a line that begins with [ to the next empty line."""
    in_tags = False
    for line in lines_of(open(path, "rb").read()):
        if not line:
            in_tags = False
        elif line.startswith(b"["):
            in_tags = True
        if in_tags and len(line) <= MAX_LINE:
            yield line


def count_corpus(corpus):
    words = collections.Counter()
    surnames, given, whole = collections.Counter(), collections.Counter(), collections.Counter()
    files = list(corpus_files(corpus))
    if not files:
        sys.exit(f"no PGN files under {corpus}/{{{','.join(CORPUS_FOLDERS)}}}")
    for path in files:
        for line in tag_lines(path):
            for w in line.split(b" "):
                if len(w) <= MAX_WORD and all(33 <= b <= 126 for b in w):
                    words[w.decode("ascii")] += 1
            m = re.match(rb'^\[(White|Black) "(.*)"\]$', line)
            if not m or not all(32 <= b <= 126 for b in m.group(2)):
                continue
            value = m.group(2).decode("ascii")
            if "," not in value:
                continue
            surname, rest = (part.strip() for part in value.split(",", 1))
            if re.fullmatch(SURNAME, surname):
                surnames[surname] += 1
                first = rest.split(" ")[0] if rest else ""
                if re.fullmatch(GIVEN_OR_INITIAL, first):
                    whole[f'"{surname},{first}"]'] += 1
            last = rest.split(" ")[-1] if rest else ""
            if re.fullmatch(GIVEN, last):
                given[last] += 1
    return files, words, surnames, given, whole


def candidates(form, words, surnames, given, whole):
    """Each candidate text of a form with the number of games in which its name stands as a
    player's name, for the rows no word of the corpus fills."""
    out = collections.Counter()
    if form == "P1":
        for w, n in whole.items():
            out[w] += n
    elif form == "P4":
        for g, n in given.items():
            out[f'{g}"]'] += n
    else:
        shape = {"P2": '"{}', "P3": '"{}"]', "P5": "{}"}[form]
        for s, n in surnames.items():
            out[shape.format(s)] += n
    return out


def choose(slots, cands, words, taken):
    """The texts for the slots (code lengths in code order) that save the most bytes together.
    The first-page rows cost one byte less, so they go to the most frequent of the chosen."""
    pool = [(t, words.get(t, 0), n) for t, n in cands.items() if t not in taken]
    one = sum(1 for c in slots if c == 1)
    two = len(slots) - one
    gain1 = lambda c: c[1] * (len(c[0]) + 1 - 1)
    gain2 = lambda c: c[1] * (len(c[0]) + 1 - 2)
    # Rank by bytes saved, then by how often the name stands as a player's, then by text.
    rank = lambda gain: sorted(pool, key=lambda c: (-gain(c), -c[2], c[0].encode()))
    # Only the best len(slots) by either gain can be in the best choice.
    short = {c[0]: c for c in rank(gain1)[: len(slots)] + rank(gain2)[: len(slots)]}
    short = sorted(short.values(), key=lambda c: (-c[1], -c[2], c[0].encode()))
    # best[a][b]: (saving, tie-break, chosen) with a first-page and b other rows filled.
    neg = (-1, (), ())
    best = [[neg] * (two + 1) for _ in range(one + 1)]
    best[0][0] = (0, (), ())
    for c in short:
        for a in range(one, -1, -1):
            for b in range(two, -1, -1):
                opts = [best[a][b]]
                if a and best[a - 1][b][0] >= 0:
                    s, t, ch = best[a - 1][b]
                    opts.append((s + gain1(c), t + (c[2],), ch + ((c, 1),)))
                if b and best[a][b - 1][0] >= 0:
                    s, t, ch = best[a][b - 1]
                    opts.append((s + gain2(c), t + (c[2],), ch + ((c, 2),)))
                best[a][b] = max(opts, key=lambda o: (o[0], sum(o[1])))
    saving, _, chosen = best[one][two]
    if len(chosen) < len(slots):
        sys.exit(f"not enough names for {len(slots)} rows")
    order = lambda c: (-c[1], -c[2], c[0].encode())
    firsts = sorted((c for c, l in chosen if l == 1), key=order)
    others = sorted((c for c, l in chosen if l == 2), key=order)
    return [firsts.pop(0) if l == 1 else others.pop(0) for l in slots]


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--corpus", default=DEFAULT_CORPUS)
    ap.add_argument("--check", action="store_true")
    ap.add_argument("--write", action="store_true", help=argparse.SUPPRESS)
    args = ap.parse_args()
    if args.write:
        sys.exit(f"{HEADER} is not rewritten: its words are part of every stored packed file")

    lines, table, rows = read_header()
    files, words, surnames, given, whole = count_corpus(args.corpus)
    player_rows = {i for i, _, _ in rows}
    taken = {w for i, w in enumerate(table) if i not in player_rows}

    picked = {}
    for form in sorted(FORMS):
        mine = [(i, line) for i, f, line in rows if f == form]
        slots = [code_length(i) for i, _ in mine]
        got = choose(slots, candidates(form, words, surnames, given, whole), words, taken)
        for (i, line), c in zip(mine, got):
            assert FORMS[form].fullmatch(c[0]), c[0]
            picked[i] = (form, line, c)
            taken.add(c[0])

    new = list(lines)
    for i, (form, line, (text, _, _)) in picked.items():
        new[line] = f"    {escape(text)},  // player {form}"
    if args.check:
        if new != lines:
            sys.exit(f"{HEADER} does not hold the names this corpus gives")
        return

    total = 0
    by_form = collections.Counter()
    raw = sum(n * (len(w) + 1) for w, n in words.items())
    print(f"{len(files)} files, {sum(words.values())} tag words, {raw} bytes as text")
    print("row code    form  occurrences  saved  text")
    for i in sorted(picked):
        form, _, (text, occ, _) = picked[i]
        page, low = divmod(i, len(TAG_LOW_BYTES))
        saved = occ * (len(text) + 1 - code_length(i))
        total += saved
        by_form[form] += saved
        print(f"{i + 1:3d} {page} {TAG_LOW_BYTES[low]:3d}   {form}   {occ:9d}  {saved:6d}  {text}")
    print("saved by form: " + ", ".join(f"{f} {by_form[f]}" for f in sorted(FORMS)))
    print(f"tag bytes saved on the corpus: {total}")


if __name__ == "__main__":
    main()
