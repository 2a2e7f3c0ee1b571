#!/usr/bin/python3
"""One process against a Dask LocalCluster of 1, 4 and 8 workers, over one large archive: a
filter (the games of a --where condition, counted) and a tag table (the CSV columns of every
game, written as CSV files). Prints a table: task, how, workers, games, seconds (best of
--runs).

    PYTHONPATH=build-python/python/module bench/dask_compare.py \\
        --vorlane build-python/vorlane --copies 25 --dir /tmp/vorlane-dask-bench

The archive is made under --dir (never in the repository) from the corpus files and the
lichess exports of bench/archive_compare.sh when they are in /tmp/vorlane-lichess, joined
--copies times, packed once by the command line and kept for the next run.
"""
import argparse
import glob
import os
import shutil
import subprocess
import time

import vorlane


def corpus_files(corpus):
    files = [os.path.join(corpus, "bench", "games4000.pgn")]
    for group in ("raw", "clean"):
        files += sorted(glob.glob(os.path.join(corpus, group, "*.pgn")))
    files += sorted(glob.glob("/tmp/vorlane-lichess/*_*.pgn"))
    return [f for f in files if os.path.exists(f)]


def make_archive(args):
    os.makedirs(args.dir, exist_ok=True)
    archive = os.path.join(args.dir, f"dump{args.copies}.vrz.zst")
    if os.path.exists(archive):
        return archive
    pgn = os.path.join(args.dir, f"dump{args.copies}.pgn")
    with open(pgn, "wb") as out:
        for _ in range(args.copies):
            for name in corpus_files(args.corpus):
                with open(name, "rb") as f:
                    shutil.copyfileobj(f, out, 1 << 20)
    subprocess.run([args.vorlane, "-q", "-f", pgn], check=True)
    os.remove(pgn)
    return archive


def best(runs, work):
    times, result = [], None
    for _ in range(runs):
        start = time.perf_counter()
        result = work()
        times.append(time.perf_counter() - start)
    return min(times), result


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--vorlane", default="build-python/vorlane")
    parser.add_argument("--corpus", default=os.path.join(os.path.dirname(__file__), "..", "..",
                                                         "shared", "corpus"))
    parser.add_argument("--copies", type=int, default=25)
    parser.add_argument("--dir", default="/tmp/vorlane-dask-bench")
    parser.add_argument("--workers", default="1,4,8")
    parser.add_argument("--where", default="ECO=B9*")
    parser.add_argument("--runs", type=int, default=2)
    args = parser.parse_args()

    import distributed
    import vorlane.dask

    archive = make_archive(args)
    out = os.path.join(args.dir, "out")
    total = sum(v.games for v in vorlane.volumes(archive))
    rows = []

    def row(task, how, workers, seconds, games):
        rows.append((task, how, workers, games, seconds))
        print(f"{task:8} {how:34} {workers:>7} {games:>9} {seconds:8.2f}", flush=True)

    print(f"archive {archive}: {total} games, {os.path.getsize(archive)} bytes, "
          f"{len(vorlane.volumes(archive))} volumes")
    print(f"{'task':8} {'how':34} {'workers':>7} {'games':>9} {'seconds':>8}")

    def cli(*options, stdout=subprocess.DEVNULL):
        subprocess.run([args.vorlane, "-dc", *options, archive], stdout=stdout, check=True)

    seconds, _ = best(args.runs, lambda: cli("--where", args.where))
    matched = sum(1 for _ in vorlane.open(archive, where=args.where))
    row("filter", "vorlane -dc --where (-T 0)", 1, seconds, matched)
    seconds, n = best(args.runs, lambda: sum(1 for _ in vorlane.open(archive, where=args.where,
                                                                     threads=1)))
    row("filter", "vorlane.open(where=), threads=1", 1, seconds, n)
    seconds, n = best(args.runs, lambda: sum(1 for _ in vorlane.open(archive, where=args.where)))
    row("filter", "vorlane.open(where=), threads=0", 1, seconds, n)

    csv = os.path.join(args.dir, "table.csv")

    def cli_table():
        with open(csv, "wb") as f:
            cli("--format=csv", stdout=f)
    seconds, _ = best(args.runs, cli_table)
    row("table", "vorlane -dc --format=csv (-T 0)", 1, seconds, total)

    for workers in [int(w) for w in args.workers.split(",")]:
        with distributed.LocalCluster(n_workers=workers, threads_per_worker=1, processes=True,
                                      dashboard_address=None) as cluster, \
                distributed.Client(cluster):
            seconds, n = best(args.runs, lambda: vorlane.dask.to_bag(
                archive, where=args.where).count().compute())
            row("filter", "to_bag(where=).count()", workers, seconds, n)

            def table():
                shutil.rmtree(out, ignore_errors=True)
                vorlane.dask.to_dataframe(archive).to_csv(os.path.join(out, "*.csv"), index=False)
                return total
            seconds, n = best(args.runs, table)
            row("table", "to_dataframe().to_csv(one per part)", workers, seconds, n)
    shutil.rmtree(out, ignore_errors=True)
    os.remove(csv)


if __name__ == "__main__":
    main()
