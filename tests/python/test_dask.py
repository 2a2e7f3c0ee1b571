"""vorlane.dask on a local cluster of three worker processes, against the built program."""
import doctest
import glob
import io
import logging
import os
import shutil
import subprocess
import tempfile
import unittest

try:
    import distributed
    import pandas
    import vorlane.dask
except ImportError:  # dask, distributed or pandas absent: skipped, unless required
    if os.environ.get("VORLANE_REQUIRE_DASK") == "1":
        raise
    distributed = None

import vorlane

BINARY = os.environ["VORLANE_BINARY"]
CORPUS = os.environ.get("VORLANE_CORPUS_DIR", "")
REQUIRE_CORPUS = os.environ.get("VORLANE_REQUIRE_CORPUS") == "1"
# Every raw corpus file and the 4000-game file, one after the other: 7.4 MB, 10003 games, as
# published (comments, clocks, evaluations, variations, several line ends).
FISCHER = os.path.join(CORPUS, "clean", "chesslablab_Fischer.pgn")
DUMP_FILES = sorted(glob.glob(os.path.join(CORPUS, "raw", "*.pgn"))) + \
    [os.path.join(CORPUS, "bench", "games4000.pgn")]
HAVE_CORPUS = all(os.path.exists(f) for f in DUMP_FILES) and len(DUMP_FILES) > 1


def run(*args, cwd):
    result = subprocess.run([BINARY, *args], cwd=cwd, capture_output=True)
    return result


def pgn_bytes(game):
    return game.pgn.encode("utf-8", "surrogateescape")


def as_game_text(value):
    """A CSV field as Game.tags gives it: UTF-8 where it is, else each byte its Latin-1."""
    raw = value.encode("utf-8", "surrogateescape")
    try:
        return raw.decode("utf-8")
    except UnicodeDecodeError:
        return raw.decode("latin-1")


@unittest.skipIf(distributed is None, "dask, distributed or pandas not installed")
@unittest.skipUnless(HAVE_CORPUS or REQUIRE_CORPUS, "no corpus")
class Cluster(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.dir = tempfile.mkdtemp()
        with open(cls.path("dump.pgn"), "wb") as out:
            for name in DUMP_FILES:
                with open(name, "rb") as f:
                    out.write(f.read())
        with open(cls.path("dump.pgn"), "rb") as f:
            cls.dump = f.read()
        cls.cli("-q", "dump.pgn")
        # Two parts: the dump's archive twice over (six volumes, 20006 games).
        with open(cls.path("dump.vrz.zst"), "rb") as f:
            archive = f.read()
        with open(cls.path("joined.vrz.zst"), "wb") as f:
            f.write(archive + archive)
        # The workers' own reports of the failures the tests cause are kept quiet.
        cls.cluster = distributed.LocalCluster(n_workers=3, processes=True, threads_per_worker=1,
                                               dashboard_address=None,
                                               silence_logs=logging.CRITICAL)
        cls.client = distributed.Client(cls.cluster)

    @classmethod
    def tearDownClass(cls):
        cls.client.close()
        cls.cluster.close()
        shutil.rmtree(cls.dir)

    @classmethod
    def path(cls, name):
        return os.path.join(cls.dir, name)

    @classmethod
    def cli(cls, *args):
        result = run(*args, cwd=cls.dir)
        assert result.returncode == 0, result.stderr
        return result.stdout

    def assert_same_games(self, games, expected):
        """Game by game, each .pgn is the next bytes of the command line's output."""
        at = 0
        for game in games:
            text = pgn_bytes(game)
            self.assertEqual(expected[at:at + len(text)], text, f"game at byte {at}")
            self.assertTrue(text, "an empty game")
            at += len(text)
        self.assertEqual(at, len(expected))

    def test_the_bags_games_are_the_command_lines_in_order(self):
        for archive, games in (("dump.vrz.zst", 10003), ("joined.vrz.zst", 20006)):
            for per_partition in (1, 2):
                with self.subTest(archive=archive, volumes_per_partition=per_partition):
                    bag = vorlane.dask.to_bag(self.path(archive), per_partition)
                    self.assertEqual(bag.npartitions, {1: 3, 2: 2}[per_partition] *
                                     (2 if archive == "joined.vrz.zst" else 1))
                    computed = bag.compute()
                    self.assertEqual(len(computed), games)
                    self.assert_same_games(computed, self.cli("-dc", archive))
        filters = [["ECO=B9*"], ["White~Kasparov", "Date>=1990"], ["Event=No Such Event"]]
        for where in filters:
            with self.subTest(where=where):
                bag = vorlane.dask.to_bag(self.path("joined.vrz.zst"), where=where)
                options = [word for condition in where for word in ("--where", condition)]
                self.assert_same_games(bag.compute(), self.cli("-dc", *options, "joined.vrz.zst"))
        self.assertEqual(vorlane.dask.to_bag(self.path("dump.vrz.zst"), where="ECO=B9*")
                         .map(lambda g: g.tags["ECO"][:2]).distinct().compute(), ["B9"])

    def test_the_dataframe_is_the_csv_table(self):
        frame = vorlane.dask.to_dataframe(self.path("dump.vrz.zst"))
        self.assertEqual(list(frame.columns), list(vorlane.dask.CSV_TAGS))
        csv = pandas.read_csv(io.BytesIO(self.cli("-dc", "--format=csv", "dump.vrz.zst")),
                              dtype=str, keep_default_na=False, encoding_errors="surrogateescape")
        expected = csv[list(vorlane.dask.CSV_TAGS)].map(as_game_text) \
            if hasattr(csv, "map") else csv[list(vorlane.dask.CSV_TAGS)].applymap(as_game_text)
        table = frame.compute().reset_index(drop=True).fillna("")
        self.assertEqual(len(table), 10003)
        pandas.testing.assert_frame_equal(table, expected, check_dtype=False)

        moves = vorlane.dask.to_dataframe(self.path("dump.vrz.zst"), columns=["White"],
                                          moves=True, where="ECO=B9*")
        self.assertEqual(list(moves.columns), ["White", "moves", "clocks", "evals"])
        listed = moves.compute().reset_index(drop=True)
        csv = pandas.read_csv(io.BytesIO(self.cli("-dc", "--format=csv", "--moves", "--where",
                                                  "ECO=B9*", "dump.vrz.zst")),
                              dtype=str, keep_default_na=False)
        self.assertEqual(len(listed), len(csv))
        self.assertGreater(len(listed), 100)
        joined = lambda items: " ".join("-" if item is None else item for item in items)
        self.assertEqual([joined(m) for m in listed["moves"]], list(csv["Moves"]))
        self.assertEqual([joined(c) for c in listed["clocks"]], list(csv["Clocks"]))
        self.assertEqual([joined(e) for e in listed["evals"]], list(csv["Evals"]))

    def test_nothing_is_read_before_the_compute(self):
        # A volume turned to garbage: the bag and the dataframe are made from the index alone,
        # and the damage is told when the volume is read.
        with open(self.path("dump.vrz.zst"), "rb") as f:
            data = bytearray(f.read())
        second = vorlane.volumes(self.path("dump.vrz.zst"))[1]
        data[second.offset + second.length // 2] ^= 0xFF
        with open(self.path("bad.vrz.zst"), "wb") as f:
            f.write(data)
        bag = vorlane.dask.to_bag(self.path("bad.vrz.zst"))
        frame = vorlane.dask.to_dataframe(self.path("bad.vrz.zst"), moves=True)
        for made in (bag, frame):
            with self.subTest(type(made).__name__), self.assertRaises(vorlane.Error) as caught:
                made.compute()
            self.assertEqual(str(caught.exception),
                             self.path("bad.vrz.zst") + ": volume 2: checksum does not match")

    def cut_points(self):
        """Cuts of the dump every 200 KB or so, by turns at a game's start, inside its first
        tag, inside its move text, on the empty line before it, and twice inside one game;
        and one at byte 1."""
        kinds = [
            lambda start, moves: [start],
            lambda start, moves: [start + 5],
            lambda start, moves: [moves + 3],
            lambda start, moves: [start - 1],
            lambda start, moves: [start + 5, moves + 4],
        ]
        cuts = {0, 1}
        at = self.dump.find(b"\n\n[Event ", 1000)
        for i in range(len(self.dump)):
            if at < 0:
                break
            start = at + 2
            cuts.update(kinds[i % len(kinds)](start, self.dump.find(b"\n1.", start)))
            at = self.dump.find(b"\n\n[Event ", start + 200_000)
        self.assertGreater(len(cuts), 20)
        return sorted(cuts)

    def test_a_pack_on_the_cluster_gives_back_every_game_once(self):
        cases = [
            ("arbitrary", 200_003, {}),
            ("games and their insides", self.cut_points(), {}),
            ("one stretch", 1 << 30, {}),
            ("plain packed parts", 500_009, {"plain": True}),
        ]
        for name, cuts, kwargs in cases:
            with self.subTest(name):
                target = self.path("cluster.vrz" if kwargs else "cluster.vrz.zst")
                result = vorlane.dask.pack(self.path("dump.pgn"), target, partition_bytes=cuts,
                                           force=True, **kwargs)
                self.assertEqual(result["games"], 10003)
                self.assertEqual((result["rejected"], result["pgn_bytes"]), (0, len(self.dump)))
                unpacked = run("-dc", target, cwd=self.dir)
                self.assertEqual(unpacked.returncode, 0, unpacked.stderr)
                self.assertTrue(unpacked.stdout == self.dump, "the unpacked PGN is not the dump")
                self.assertGreater(result["parts"], 1 if name != "one stretch" else 0)
                if kwargs:
                    continue
                volumes = vorlane.volumes(target)
                self.assertEqual(sum(v.games for v in volumes), 10003)
                self.assertEqual(volumes[-1].part + 1, result["parts"])
        leftovers = [f for f in os.listdir(self.dir) if f.startswith(".")]
        self.assertEqual(leftovers, [])

    def test_games_set_aside_on_the_cluster_are_the_command_lines(self):
        good = b'[Event "good"]\n[Result "1-0"]\n\n1. e4 1-0\n\n'
        bad = b'[Event "a"]\n[Site "x\n\n1. e4 {c} e5 *\n'
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        with open(os.path.join(folder, "in.pgn"), "wb") as f:
            f.write((good + bad + good) * 3)
        self.assertEqual(run("-q", "in.pgn", cwd=folder).returncode, 2)  # 2: a game set aside
        # A cut every 7 bytes: most stretches hold no game's start.
        result = vorlane.dask.pack(os.path.join(folder, "in.pgn"),
                                   os.path.join(folder, "out.vrz.zst"), partition_bytes=7)
        self.assertEqual((result["games"], result["rejected"]), (6, 3))
        with open(os.path.join(folder, "in.rejects.pgn"), "rb") as theirs, \
                open(os.path.join(folder, "out.rejects.pgn"), "rb") as ours:
            self.assertEqual(ours.read(), theirs.read())
        self.assertEqual(run("-dc", "out.vrz.zst", cwd=folder).stdout,
                         run("-dc", "in.vrz.zst", cwd=folder).stdout)

    def test_what_a_cluster_pack_refuses(self):
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        shutil.copy(DUMP_FILES[0], os.path.join(folder, "in.pgn"))
        subprocess.run(["gzip", "-k", os.path.join(folder, "in.pgn")], check=True)
        with open(os.path.join(folder, "taken.vrz.zst"), "wb") as f:
            f.write(b"mine")
        cases = [
            ("in.pgn.gz", "out.vrz.zst", {}, "in.pgn.gz: gzip-compressed"),
            ("in.pgn", "taken.vrz.zst", {}, "taken.vrz.zst: output file exists"),
            ("missing.pgn", "out.vrz.zst", {}, "missing.pgn"),
            ("in.pgn", "out.vrz.zst", {"partition_bytes": [5, 10]}, "begin with 0"),
        ]
        for source, target, kwargs, words in cases:
            with self.subTest(source=source, target=target):
                with self.assertRaises(vorlane.Error) as caught:
                    vorlane.dask.pack(os.path.join(folder, source), os.path.join(folder, target),
                                      **kwargs)
                self.assertIn(words, str(caught.exception))
                self.assertEqual(sorted(os.listdir(folder)),
                                 ["in.pgn", "in.pgn.gz", "taken.vrz.zst"])


@unittest.skipIf(distributed is None, "dask, distributed or pandas not installed")
@unittest.skipUnless(os.path.exists(FISCHER) or REQUIRE_CORPUS, "no corpus")
class ReadmeClusterSession(unittest.TestCase):
    def test_the_readmes_cluster_session_gives_what_it_shows(self):
        with open(os.path.join(os.environ["VORLANE_SOURCE_DIR"], "README.md")) as f:
            lines = f.read().splitlines()
        session = [line[4:] if line.startswith("    ") else "" for line in lines]
        start = next(i for i, line in enumerate(session)
                     if line.startswith(">>> from distributed import"))
        end = next((i for i in range(start, len(session)) if not session[i].strip()), len(session))
        folder = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, folder)
        shutil.copy(FISCHER, os.path.join(folder, "games.pgn"))
        self.assertEqual(run("-q", "games.pgn", cwd=folder).returncode, 0)
        globs = {}
        test = doctest.DocTestParser().get_doctest(
            "\n".join(session[start:end]) + "\n", globs, "README.md", "README.md", 0)
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
        cwd = os.getcwd()
        os.chdir(folder)
        try:
            runner.run(test)
        finally:
            os.chdir(cwd)
            if "client" in globs:
                cluster = globs["client"].cluster
                globs["client"].close()
                cluster.close()
        self.assertEqual(runner.summarize(verbose=False).failed, 0)
        self.assertGreater(len(test.examples), 5)
        with open(os.path.join(folder, "b9.csv"), "rb") as f:
            self.assertEqual(f.read().count(b"\n"), 80)  # the header and 79 games


if __name__ == "__main__":
    unittest.main()
