"""The Python module against the built program: the same games, bytes and messages."""
import os
import shutil
import subprocess
import doctest
import gzip
import sys
import tempfile
import threading
import time
import unittest

import vorlane

BINARY = os.environ["VORLANE_BINARY"]
CORPUS = os.environ.get("VORLANE_CORPUS_DIR", "")
FISCHER = os.path.join(CORPUS, "clean", "chesslablab_Fischer.pgn")
REQUIRE_CORPUS = os.environ.get("VORLANE_REQUIRE_CORPUS") == "1"


def run(*args, cwd):
    return subprocess.run([BINARY, *args], cwd=cwd, capture_output=True)


def pgn_bytes(game):
    return game.pgn.encode("utf-8", "surrogateescape")


def error_words(stderr):
    """The command line's message without its program name: what vorlane.Error says."""
    line = stderr.decode().splitlines()[0]
    return line.removeprefix("vorlane: ")


class Folder(unittest.TestCase):
    def setUp(self):
        self.dir = tempfile.mkdtemp()
        self.addCleanup(shutil.rmtree, self.dir)

    def path(self, name):
        return os.path.join(self.dir, name)

    def pack(self, pgn_name, *options):
        result = run("-q", *options, pgn_name, cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)

    def unpacked(self, *args):
        result = run("-dc", *args, cwd=self.dir)
        self.assertEqual(result.returncode, 0, result.stderr)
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


@unittest.skipUnless(os.path.exists(FISCHER) or REQUIRE_CORPUS, "no corpus")
class CorpusFile(Folder):
    def setUp(self):
        super().setUp()
        shutil.copy(FISCHER, self.path("games.pgn"))
        self.pack("games.pgn")
        self.pack("games.pgn", "--plain")

    def test_games_and_bytes_are_the_command_lines(self):
        for name in ("games.vrz.zst", "games.vrz"):
            for threads in (1, 4):
                with self.subTest(name=name, threads=threads):
                    games = list(vorlane.open(self.path(name), threads=threads))
                    self.assertEqual(len(games), 827)
                    self.assert_same_games(games, self.unpacked(name))
        first = next(vorlane.open(self.path("games.vrz.zst")))
        self.assertEqual(list(first.tags)[:7],
                         ["Event", "Site", "Date", "Round", "White", "Black", "Result"])
        self.assertEqual(first.tags["Black"], "Fischer, Robert James")

    def test_where_and_games_take_what_the_command_line_takes(self):
        cases = [
            ({"where": "ECO=B9*"}, ["--where", "ECO=B9*"]),
            ({"where": ["ECO=B98", "Date>=1960"]}, ["--where", "ECO=B98", "--where", "Date>=1960"]),
            ({"where": "White~Fischer"}, ["--where", "White~Fischer"]),
            ({"where": "Event=No Such Event"}, ["--where", "Event=No Such Event"]),
            ({"games": 5}, ["--game", "5"]),
            ({"games": (10, 20)}, ["--games", "10-20"]),
            ({"games": (820, 827)}, ["--games", "820-827"]),
        ]
        for name in ("games.vrz.zst", "games.vrz"):
            for kwargs, options in cases:
                with self.subTest(name=name, kwargs=kwargs):
                    games = list(vorlane.open(self.path(name), **kwargs))
                    self.assert_same_games(games, self.unpacked(*options, name))
        self.assertEqual(len(list(vorlane.open(self.path("games.vrz"), games=(10, 20)))), 11)

    def test_refusals_say_what_the_command_line_says(self):
        cases = [
            ("games.vrz.zst", {"games": (800, 900)}, ["--games", "800-900"]),
            ("games.vrz", {"games": 828}, ["--game", "828"]),
            ("games.pgn", {}, []),
            ("missing.vrz", {}, []),
        ]
        for name, kwargs, options in cases:
            with self.subTest(name=name, kwargs=kwargs):
                result = run("-dc", *options, self.path(name), cwd=self.dir)
                self.assertEqual(result.returncode, 1)
                with self.assertRaises(vorlane.Error) as caught:
                    list(vorlane.open(self.path(name), **kwargs))
                self.assertEqual(str(caught.exception), error_words(result.stderr))
        bad_arguments = [
            {"where": "Foo"},
            {"where": "ECO=B9*", "games": 3},
            {"games": 0},
            {"games": (5, 4)},
        ]
        for kwargs in bad_arguments:
            with self.subTest(kwargs=kwargs), self.assertRaises(vorlane.Error):
                vorlane.open(self.path("games.vrz"), **kwargs)


@unittest.skipUnless(os.path.exists(FISCHER) or REQUIRE_CORPUS, "no corpus")
class Packing(Folder):
    """vorlane.pack against the command line's pack of the same file."""

    def setUp(self):
        super().setUp()
        shutil.copy(FISCHER, self.path("games.pgn"))

    def read(self, name):
        with open(self.path(name), "rb") as f:
            return f.read()

    def test_the_packed_bytes_are_the_command_lines(self):
        with open(FISCHER, "rb") as f, gzip.open(self.path("zipped.pgn.gz"), "wb") as z:
            z.write(f.read())
        cases = [
            ("games.pgn", {}, []),
            ("games.pgn", {"threads": 4}, ["--threads=4"]),
            ("games.pgn", {"plain": True}, ["--plain"]),
            ("games.pgn", {"level": 19}, ["-19"]),
            ("games.pgn", {"canonical": True}, ["--canonical"]),
            ("games.pgn", {"strip": True, "plain": True}, ["--strip", "--plain"]),
            ("zipped.pgn.gz", {}, []),
        ]
        for source, kwargs, options in cases:
            with self.subTest(source=source, kwargs=kwargs):
                ours = "ours.vrz" if kwargs.get("plain") else "ours.vrz.zst"
                theirs = "theirs.vrz" if kwargs.get("plain") else "theirs.vrz.zst"
                result = vorlane.pack(self.path(source), self.path(ours), force=True, **kwargs)
                self.pack(*options, "-f", f"--output={theirs}", source)
                self.assertEqual(self.read(ours), self.read(theirs))
                self.assertEqual(result["games"], 827)
                self.assertEqual(result["packed_bytes"], len(self.read(ours)))
                self.assertEqual(result["pgn_crc"], not kwargs.get("plain") and
                                 not kwargs.get("canonical") and not kwargs.get("strip"))
        self.assertEqual(sorted(os.listdir(self.dir)), [
            "games.pgn", "ours.vrz", "ours.vrz.zst", "theirs.vrz", "theirs.vrz.zst",
            "zipped.pgn.gz"])

    def test_games_set_aside_go_to_the_rejects_file_as_the_command_line_writes_it(self):
        good = b'[Event "good"]\n[Result "1-0"]\n\n1. e4 1-0\n\n'
        bad = b'[Event "a"]\n[Site "x\n\n1. e4 {c} e5 *\n'
        with open(self.path("in.pgn"), "wb") as f:
            f.write(good + bad + good)
        result = vorlane.pack(self.path("in.pgn"), self.path("ours.vrz.zst"))
        self.assertEqual((result["games"], result["rejected"]), (2, 1))
        # The command line's exit code 2 tells of the game set aside.
        self.assertEqual(run("-q", "--output=in.vrz.zst", "in.pgn", cwd=self.dir).returncode, 2)
        self.assertEqual(self.read("ours.vrz.zst"), self.read("in.vrz.zst"))
        self.assertEqual(self.read("ours.rejects.pgn"), self.read("in.rejects.pgn"))

    def test_refusals_say_what_the_command_line_says_and_leave_nothing(self):
        with open(self.path("empty.pgn"), "wb"):
            pass
        self.pack("games.pgn")
        with open(self.path("taken.vrz.zst"), "wb") as f:
            f.write(b"mine")
        cases = [
            ("missing.pgn", "out.vrz.zst"),
            ("games.vrz.zst", "out.vrz.zst"),
            ("empty.pgn", "out.vrz.zst"),
            ("games.pgn", "taken.vrz.zst"),
        ]
        for source, target in cases:
            with self.subTest(source=source, target=target):
                before = sorted(os.listdir(self.dir))
                result = run(f"--output={self.path(target)}", self.path(source), cwd=self.dir)
                self.assertEqual(result.returncode, 1)
                with self.assertRaises(vorlane.Error) as caught:
                    vorlane.pack(self.path(source), self.path(target))
                # The command line's words, with the Python call's own remedy.
                words = error_words(result.stderr)
                words = words.replace("use -f to overwrite", "pass force=True to overwrite")
                words = words.replace("use -d to unpack it", "read it with vorlane.open")
                self.assertEqual(str(caught.exception), words)
                self.assertEqual(sorted(os.listdir(self.dir)), before)
        self.assertEqual(self.read("taken.vrz.zst"), b"mine")
        for kwargs in [{"level": 0}, {"level": 20}, {"threads": -1}]:
            with self.subTest(kwargs=kwargs), self.assertRaises(vorlane.Error):
                vorlane.pack(self.path("games.pgn"), self.path("out.vrz.zst"), **kwargs)


@unittest.skipUnless(os.path.exists(FISCHER) or REQUIRE_CORPUS, "no corpus")
class Volumes(Folder):
    """An archive of two parts: the corpus file 11 times over (9097 games, three volumes),
    then the file once; and the same games as a plain packed file."""

    def setUp(self):
        super().setUp()
        with open(FISCHER, "rb") as f:
            text = f.read()
        with open(self.path("big.pgn"), "wb") as f:
            f.write(text * 11)
        shutil.copy(FISCHER, self.path("one.pgn"))
        self.pack("big.pgn")
        self.pack("one.pgn")
        with open(self.path("joined.vrz.zst"), "wb") as out:
            for name in ("big.vrz.zst", "one.vrz.zst"):
                with open(self.path(name), "rb") as f:
                    out.write(f.read())
        self.pack("--plain", "big.pgn")

    def test_the_index_places_every_volume_as_the_listing_does(self):
        volumes = vorlane.volumes(self.path("joined.vrz.zst"))
        listing = run("-lv", "joined.vrz.zst", cwd=self.dir).stdout.decode()
        self.assertEqual(len(volumes), 4)
        self.assertEqual([(v.games, v.part) for v in volumes],
                         [(4000, 0), (4000, 0), (1097, 0), (827, 1)])
        self.assertEqual(
            [line for line in listing.splitlines() if "volume" in line],
            [f"  volume {v.number}: first game {v.first_game}, {v.games} games, "
             f"{v.packed_bytes} bytes packed, {v.length} bytes stored" for v in volumes])
        # Each frame follows the one before; a part's first follows its opening frame.
        at = {0: 16, 1: os.path.getsize(self.path("big.vrz.zst")) + 16}
        for v in volumes:
            self.assertEqual(v.offset, at[v.part], v)
            at[v.part] += v.length
        self.assertEqual(vorlane.volumes(self.path("big.vrz")), [
            vorlane.Volume(1, 1, None, 0, os.path.getsize(self.path("big.vrz")), None, 0)])

    def test_a_volume_read_by_its_bytes_gives_its_games(self):
        volumes = vorlane.volumes(self.path("joined.vrz.zst"))
        name = self.path("joined.vrz.zst")
        for run_ in ([volumes[0]], [volumes[2]], volumes[1:3], [volumes[3]]):
            first = run_[0].first_game
            last = run_[-1].first_game + run_[-1].games - 1
            with self.subTest(volumes=[v.number for v in run_]):
                self.assert_same_games(vorlane.open(name, volumes=run_),
                                       self.unpacked("--games", f"{first}-{last}", "joined.vrz.zst"))
        where = "ECO=B9*"
        games = [g for v in volumes for g in vorlane.open(name, volumes=v, where=where)]
        self.assert_same_games(games, self.unpacked("--where", where, "joined.vrz.zst"))
        whole = vorlane.volumes(self.path("big.vrz"))[0]
        self.assert_same_games(vorlane.open(self.path("big.vrz"), volumes=whole),
                               self.unpacked("big.vrz"))

    def test_volumes_that_cannot_be_read_together_are_refused(self):
        volumes = vorlane.volumes(self.path("joined.vrz.zst"))
        name = self.path("joined.vrz.zst")
        for kwargs in [{"volumes": [volumes[0], volumes[2]]}, {"volumes": volumes[2:4]},
                       {"volumes": []},
                       {"volumes": volumes[0], "games": 3}]:
            with self.subTest(kwargs=kwargs), self.assertRaises(vorlane.Error):
                list(vorlane.open(name, **kwargs))
        with self.assertRaises(vorlane.Error) as caught:
            vorlane.volumes(self.path("missing.vrz.zst"))
        self.assertEqual(str(caught.exception),
                         self.path("missing.vrz.zst") + ": No such file or directory")


@unittest.skipUnless(os.path.exists(FISCHER) or REQUIRE_CORPUS, "no corpus")
class LargeArchive(Folder):
    """Four volumes: the corpus file 15 times over (12405 games)."""

    def setUp(self):
        super().setUp()
        with open(FISCHER, "rb") as f:
            text = f.read()
        with open(self.path("big.pgn"), "wb") as f:
            for _ in range(15):
                f.write(text)
        self.pack("big.pgn")

    def damaged(self, volume):
        """A byte of the volume's stored frame turned over."""
        listing = run("-lv", "big.vrz.zst", cwd=self.dir).stdout.decode().splitlines()
        stored = [int(line.split(", ")[-1].split()[0]) for line in listing if "volume" in line]
        at = 16 + sum(stored[:volume - 1]) + stored[volume - 1] // 2
        with open(self.path("big.vrz.zst"), "rb") as f:
            data = bytearray(f.read())
        data[at] ^= 0xFF
        with open(self.path("bad.vrz.zst"), "wb") as f:
            f.write(data)

    def test_damage_names_its_volume_after_the_games_before_it(self):
        self.damaged(3)
        for kwargs, options in [({}, []), ({"games": (7999, 8002)}, ["--games", "7999-8002"])]:
            with self.subTest(kwargs=kwargs):
                result = run("-dc", *options, self.path("bad.vrz.zst"), cwd=self.dir)
                self.assertEqual(result.returncode, 1)
                games = []
                with self.assertRaises(vorlane.Error) as caught:
                    for game in vorlane.open(self.path("bad.vrz.zst"), threads=2, **kwargs):
                        games.append(game)
                message = str(caught.exception)
                self.assertEqual(message, error_words(result.stderr))
                self.assertIn("bad.vrz.zst: volume 3: ", message)
                self.assert_same_games(games, result.stdout)
        self.assertEqual(len(games), 2)

    def test_stopping_early_ends_the_unpack(self):
        it = vorlane.open(self.path("big.vrz.zst"), threads=2)
        self.assertEqual([next(it).tags["Event"] for _ in range(2)], ["USA-chJ", "USA-chJ"])
        it.close()
        with self.assertRaises(StopIteration):
            next(it)
        for _ in vorlane.open(self.path("big.vrz.zst")):
            break  # the iterator goes while its unpack is under way

    def test_other_threads_run_while_games_are_unpacked_or_packed(self):
        # The interpreter hands the lock over only when a thread lets it go: the counter
        # moves while the games are read (or packed) only if that lets it go.
        interval = sys.getswitchinterval()
        sys.setswitchinterval(1000)
        self.addCleanup(sys.setswitchinterval, interval)
        work = [
            ("unpack", lambda: sum(1 for _ in vorlane.open(self.path("big.vrz.zst"), threads=1))),
            ("pack", lambda: vorlane.pack(self.path("big.pgn"), self.path("again.vrz.zst"),
                                          threads=1)["games"]),
        ]
        for name, step in work:
            with self.subTest(name):
                count = 0
                done = False

                def counter():
                    nonlocal count
                    while not done:
                        count += 1
                        time.sleep(0)

                thread = threading.Thread(target=counter)
                thread.start()
                while count == 0:
                    time.sleep(0)
                before = count
                games = step()
                after = count
                done = True
                thread.join()
                self.assertEqual(games, 12405)
                self.assertGreater(after, before)


@unittest.skipUnless(os.path.exists(FISCHER) or REQUIRE_CORPUS, "no corpus")
class ReadmeSession(Folder):
    def test_the_readmes_session_gives_what_it_shows(self):
        with open(os.path.join(os.environ["VORLANE_SOURCE_DIR"], "README.md")) as f:
            lines = f.read().splitlines()
        session = [line[4:] if line.startswith("    ") else "" for line in lines]
        start = next(i for i, line in enumerate(session) if line.startswith(">>> import vorlane"))
        end = next((i for i in range(start, len(session)) if not session[i].strip()), len(session))
        shutil.copy(FISCHER, self.path("games.pgn"))
        self.pack("games.pgn")
        test = doctest.DocTestParser().get_doctest(
            "\n".join(session[start:end]) + "\n", {}, "README.md", "README.md", 0)
        runner = doctest.DocTestRunner(optionflags=doctest.ELLIPSIS)
        cwd = os.getcwd()
        os.chdir(self.dir)
        try:
            runner.run(test)
        finally:
            os.chdir(cwd)
        self.assertEqual(runner.summarize(verbose=False).failed, 0)
        self.assertGreater(len(test.examples), 5)


class RecordsOfAGame(Folder):
    """Tags, moves, clocks and evaluations of a small file of two games."""

    PGN = (
        b'[Event "Rated Blitz"]\n[Site "https://example.org/abc"]\n[White "M\xc3\xbcller"]\n'
        b'[Black "Kov\xe1cs"]\n[Result "1-0"]\n[WhiteElo "2400"]\n\n'
        b'1. e4 { [%eval 0.2] [%clk 0:03:00] } 1... e5 { [%clk 0:02:58] } 2. Nf3!? '
        b'(2. Nc3 { [%clk 0:01:00] } Nc6) 2... Nc6 $1 { [%clk 0:02:50] [%eval 0.35] } '
        b'3. Bb5 { a comment } 1-0\n\n'
        b'[Event "Empty"]\n[White "A"]\n[Black "B"]\n[Result "*"]\n\n*\n\n'
    )

    def test_tags_moves_clocks_and_evals(self):
        with open(self.path("two.pgn"), "wb") as f:
            f.write(self.PGN)
        self.pack("two.pgn")
        first, second = vorlane.open(self.path("two.vrz.zst"))
        self.assertEqual(list(first.tags.items()), [
            ("Event", "Rated Blitz"), ("Site", "https://example.org/abc"), ("White", "Müller"),
            ("Black", "Kovács"), ("Result", "1-0"), ("WhiteElo", "2400")])
        self.assertEqual(first.moves, ["e4", "e5", "Nf3", "Nc6", "Bb5"])
        self.assertEqual(first.clocks, ["0:03:00", "0:02:58", None, "0:02:50", None])
        self.assertEqual(first.evals, ["0.2", None, None, "0.35", None])
        self.assertEqual((second.moves, second.clocks, second.evals), ([], [], []))
        self.assertEqual(second.tags["Result"], "*")
        self.assert_same_games([first, second], self.unpacked("two.vrz.zst"))


if __name__ == "__main__":
    unittest.main()
