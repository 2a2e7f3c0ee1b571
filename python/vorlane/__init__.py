"""Games of Vorlane's packed files and archives: read, listed by volume, packed.

vorlane.open(path, ...) iterates the games of an archive or a plain packed file;
vorlane.volumes(path) lists an archive's volumes from its tail, each readable alone
(vorlane.open(path, volumes=...)); vorlane.pack(source, target) packs a PGN file.
vorlane.dask spreads reading and packing over a Dask cluster.
"""
import collections
import os

from . import _vorlane
from ._vorlane import Error, Game, GameIterator

__all__ = ["Error", "Game", "GameIterator", "Volume", "open", "pack", "volumes"]

_PACKED_EXTENSIONS = (".vrz.zst", ".vrz")
_REJECTS_EXTENSION = ".rejects.pgn"

Volume = collections.namedtuple(
    "Volume", "number first_game games offset length packed_bytes part")
Volume.__doc__ = """An archive's volume as its index lists it.

number and first_game count from 1 over every part; games its games; offset and length
the bytes of its stored frame in the file, which alone hold it; packed_bytes the plain
volume's length; part its part's place in the file (a joined archive has several).
A file whose tail lists no volumes (a plain packed file, an archive cut short) is one
entry for the whole file, its games and packed_bytes None: it is read whole, forward."""


def _path(path):
    return os.fspath(path)


def volumes(path):
    """The volumes of the archive at path, read from its tail alone (a few hundred bytes)."""
    indexed, size, entries = _vorlane.volumes(_path(path))
    if not indexed:
        return [Volume(1, 1, None, 0, size, None, 0)]
    return [Volume(*entry) for entry in entries]


def _span(entries):
    """The bytes that hold a volume or a run of consecutive volumes; None for the whole file."""
    if isinstance(entries, Volume):
        entries = [entries]
    entries = [Volume(*entry) for entry in entries]
    if not entries:
        raise Error("no volume given")
    if any(entry.games is None for entry in entries):
        if len(entries) > 1:
            raise Error("the whole file is one volume: give it alone")
        return None
    for before, after in zip(entries, entries[1:]):
        if after.number != before.number + 1:
            raise Error(f"volumes {before.number} and {after.number} are not consecutive")
        # Between two parts stand an index and an opening frame, which no run of frames holds.
        if after.part != before.part:
            raise Error(f"volumes {before.number} and {after.number} lie in different parts")
    first, last = entries[0], entries[-1]
    return (first.offset, last.offset + last.length - first.offset, first.number, last.number)


def open(path, where=None, games=None, threads=0, volumes=None):  # noqa: A001 (as open is)
    """The games of an archive or a packed file, one at a time.

    where: a condition or a list of them, as --where takes them ('ECO=B9*').
    games: N, or (first, last), counted from 1, as --game and --games.
    threads: workers unpacking volumes, as -T; 0 one per core.
    volumes: a Volume of vorlane.volumes(path), or a run of consecutive ones of one part:
    only the bytes of their frames are read, checked by zstd's checksums (where may go with
    it, games not).
    """
    span = None if volumes is None else _span(volumes)
    return _vorlane.open(_path(path), where=where, games=games, threads=threads, span=span)


def rejects_name(target):
    """Where the games a pack into target sets aside go, as the command line names it:
    games.vrz.zst and games.vrz -> games.rejects.pgn; any other name gets .rejects.pgn."""
    target = _path(target)
    for extension in _PACKED_EXTENSIONS:
        if target.endswith(extension) and len(target) > len(extension):
            return target[:-len(extension)] + _REJECTS_EXTENSION
    return target + _REJECTS_EXTENSION


def pack(source, target, level=5, threads=0, plain=False, canonical=False, strip=False,
         force=False, rejects=None, span=None):
    """Packs the PGN file source (plain, or gzip, zstd, bzip2 or xz) into target.

    An archive (games.vrz.zst), or with plain=True a plain packed file (games.vrz), as
    `vorlane` and `vorlane --plain` write them, byte for byte. level: zstd's, 1 to 19, as
    -1 ... -19; threads as -T; canonical and strip as --canonical and --strip; force as -f
    (an existing target is replaced). Games the pack sets aside go to rejects (by default
    rejects_name(target)), made only when one is. target appears only when whole; other
    Python threads run meanwhile. Errors raise vorlane.Error in the command line's words.
    span: (offset, length) of source only, beginning at a game (vorlane.dask.pack's).

    Returns a dict: games, pgn_bytes, packed_bytes, rejected, layout_misses, and pgn_crc
    (True when the archive's index holds the PGN's CRC-32: `vorlane -d` gives it back).
    """
    target = _path(target)
    return _vorlane.pack(_path(source), target, level, threads, plain, canonical, strip, force,
                         _path(rejects) if rejects is not None else rejects_name(target),
                         span)


def next_game_start(path, offset):
    """The first byte at or after offset of the plain PGN file path where a game begins and a
    pack may start, packing what follows as a pack of the whole file does; the file's length
    when no game begins after offset. The same offset always gives the same byte."""
    return _vorlane.next_game_start(_path(path), offset)
