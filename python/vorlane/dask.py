"""Archives read, and PGN packed, on a Dask cluster.

to_bag(path) and to_dataframe(path) make one partition per volume (or run of volumes) of an
archive; each is read by its frame's bytes alone, where the archive's index places them, so
a worker reads only its share. pack(source, target) cuts a PGN file into stretches at game
starts, packs each on a worker into a part, and joins the parts (joined parts are an
archive). The archive, or the PGN, must be at the same path on every worker (a shared
folder, or each host's copy).
"""
import glob
import os
import shutil
import tempfile

import dask
import dask.bag
import dask.dataframe
import pandas

import vorlane
from vorlane import _vorlane

# The columns `vorlane -d --format=csv` gives every game, in its order: the Seven Tag Roster
# and the tags most collections carry.
CSV_TAGS = ("Event", "Site", "Date", "Round", "White", "Black", "Result", "WhiteElo",
            "BlackElo", "ECO", "Opening", "Variation", "TimeControl", "Termination",
            "WhiteTitle", "BlackTitle", "FEN")
MOVE_COLUMNS = ("moves", "clocks", "evals")
# A stretch of PGN packed by one task: large enough that a task's start costs little, small
# enough that a dump gives every worker many.
DEFAULT_PARTITION_BYTES = 64 << 20


def _runs(path, volumes_per_partition):
    if volumes_per_partition < 1:
        raise vorlane.Error("volumes_per_partition must be at least 1")
    runs = []
    for entry in vorlane.volumes(path):
        # A run lies in one part (vorlane.open reads a run of one part's frames).
        if runs and len(runs[-1]) < volumes_per_partition and runs[-1][-1].part == entry.part:
            runs[-1].append(entry)
        else:
            runs.append([entry])
    return runs


# The tasks that read are not pure: the file at a path may be packed anew between two
# computes, and a result kept from the first must not stand for the second.
def _games(path, run, where):
    return list(vorlane.open(path, where=where, volumes=run, threads=1))


def to_bag(path, volumes_per_partition=1, where=None):
    """A dask.bag of the archive's games (vorlane.Game objects, which pickle as their text),
    in the archive's order: a partition per volumes_per_partition volumes (fewer where a
    part ends), each read by its bytes alone. where as vorlane.open takes it, applied on the workers."""
    path = os.path.abspath(os.fspath(path))
    read = dask.delayed(_games, pure=False)
    return dask.bag.from_delayed([read(path, run, where) for run in _runs(path, volumes_per_partition)])


def _meta(columns, moves):
    names = list(columns) + (list(MOVE_COLUMNS) if moves else [])
    return pandas.DataFrame({name: pandas.Series(dtype=object) for name in names})


def _table(path, run, where, columns, moves):
    rows = []
    for game in vorlane.open(path, where=where, volumes=run, threads=1):
        tags = game.tags
        row = [tags.get(name) for name in columns]
        if moves:
            row += [game.moves, game.clocks, game.evals]
        rows.append(row)
    meta = _meta(columns, moves)
    return pandas.DataFrame(rows, columns=meta.columns).astype(object) if rows else meta


def to_dataframe(path, columns=None, moves=False, where=None, volumes_per_partition=1):
    """A dask.dataframe of the archive's games, a row each in the archive's order: a column per
    tag of columns (by default CSV_TAGS, the columns of --format=csv), None where a game has
    no such tag; with moves, the columns moves, clocks and evals, lists as Game gives them.
    Nothing is read until it is computed (its meta is given)."""
    path = os.path.abspath(os.fspath(path))
    columns = list(CSV_TAGS if columns is None else columns)
    if moves and set(columns) & set(MOVE_COLUMNS):
        raise vorlane.Error("a tag column is named as a move column")
    read = dask.delayed(_table, pure=False)
    parts = [read(path, run, where, columns, moves) for run in _runs(path, volumes_per_partition)]
    return dask.dataframe.from_delayed(parts, meta=_meta(columns, moves), verify_meta=False)


def _pack_part(source, offset, end, part, options):
    """Packs the games that begin in source's bytes offset to end into the file part; None when
    no game begins there. Each task finds its own first game and the next task's, both by
    vorlane.next_game_start, which gives one answer for one offset: the stretches meet."""
    start = vorlane.next_game_start(source, offset)
    stop = vorlane.next_game_start(source, end)
    if stop <= start:
        return None
    rejects = part + ".rejects"
    result = vorlane.pack(source, part, force=True, rejects=rejects, span=(start, stop - start),
                          **options)
    result["part"] = part
    result["rejects"] = rejects if result["rejected"] else None
    return result


def _remove(names):
    for name in names:
        try:
            os.remove(name)
        except FileNotFoundError:
            pass


def _join(files, target, force):
    """files, one after the other, into target under a temporary name, put in place when whole
    (only while no file has target's name, unless force)."""
    folder = os.path.dirname(os.path.abspath(target))
    fd, temp = tempfile.mkstemp(prefix="." + os.path.basename(target) + ".", dir=folder)
    try:
        shutil.copymode(files[0], temp)  # the mode a pack gives its output, not mkstemp's
        with os.fdopen(fd, "wb") as out:
            for name in files:
                with open(name, "rb") as part:
                    shutil.copyfileobj(part, out, 1 << 20)
            out.flush()
            os.fsync(out.fileno())
        if force:
            os.replace(temp, target)
        else:
            try:
                os.link(temp, target)
            except FileExistsError:
                raise vorlane.Error(f"{target}: {_vorlane.OUTPUT_EXISTS_WORDS}") from None
            os.remove(temp)
    except BaseException:
        _remove([temp])
        raise


def _finish(results, source, target, rejects, force):
    results = [r for r in results if r is not None]
    parts = [r["part"] for r in results]
    part_rejects = [r["rejects"] for r in results if r["rejects"]]
    try:
        if not results:
            raise vorlane.Error(f"{source}: no game found")
        if part_rejects:
            _join(part_rejects, rejects, force)
        try:
            _join(parts, target, force)
        except BaseException:
            if part_rejects:
                _remove([rejects])
            raise
    finally:
        _remove(parts + part_rejects)
    total = {key: sum(r[key] for r in results)
             for key in ("games", "pgn_bytes", "packed_bytes", "rejected", "layout_misses")}
    total["parts"] = len(results)
    total["pgn_crc"] = all(r["pgn_crc"] for r in results)
    return total


def pack(source, target, partition_bytes=DEFAULT_PARTITION_BYTES, level=5, plain=False,
         canonical=False, strip=False, force=False, rejects=None, compute=True):
    """Packs the plain PGN file source into target on the cluster (the current Dask scheduler,
    a distributed.Client's when one is made). source is cut every partition_bytes (or at the
    offsets a list of them gives, in increasing order, the first 0); each task
    packs the games that begin in its stretch, a game that begins there read to its end, into
    a part beside target; the parts are joined in order into target, under a temporary name
    and put in place when whole. Every game is packed once, in its place: `vorlane -d target`
    gives what a pack of the whole file gives. Games set aside go to rejects (by default
    vorlane.rejects_name(target)). The archive's volumes end where the parts do. A Ctrl-Z
    byte, which ends a pack of the whole file, ends only its own stretch's pack here.

    Returns the totals of vorlane.pack's dicts and parts, the parts joined; with
    compute=False, a dask.delayed of them.
    """
    source = os.path.abspath(os.fspath(source))
    target = os.path.abspath(os.fspath(target))
    rejects = os.path.abspath(os.fspath(rejects)) if rejects is not None else vorlane.rejects_name(target)
    vorlane.next_game_start(source, 0)  # a missing or compressed source is refused here
    size = os.path.getsize(source)
    if isinstance(partition_bytes, int):
        if partition_bytes < 1:
            raise vorlane.Error("partition_bytes must be at least 1")
        offsets = list(range(0, size, partition_bytes)) or [0]
    else:
        offsets = list(partition_bytes)
        if not offsets or offsets[0] != 0 or any(b <= a for a, b in zip(offsets, offsets[1:])):
            raise vorlane.Error("the offsets must begin with 0 and increase")
    for name in (target, rejects):
        if not force and os.path.lexists(name):
            raise vorlane.Error(f"{name}: {_vorlane.OUTPUT_EXISTS_WORDS}")
    folder, base = os.path.split(target)
    token = dask.base.tokenize(source, target, os.path.getmtime(source), size)[:8]
    options = {"level": level, "plain": plain, "canonical": canonical, "strip": strip,
               "threads": 1}
    task = dask.delayed(_pack_part, pure=False)
    ends = offsets[1:] + [size]
    prefix = os.path.join(folder, f".{base}.{token}.part")
    results = [task(source, offset, max(offset, min(end, size)), f"{prefix}{i:06d}", options)
               for i, (offset, end) in enumerate(zip(offsets, ends))]
    total = dask.delayed(_finish, pure=False)(results, source, target, rejects, force)
    if not compute:
        return total
    try:
        return total.compute()
    except BaseException:
        # A task that failed leaves the parts of the others, which the join would have taken.
        _remove(glob.glob(glob.escape(prefix) + "*"))
        raise
