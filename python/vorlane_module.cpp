// The extension `vorlane._vorlane` of the Python package `vorlane` (python/vorlane): the games
// of a packed file or an archive as Python objects, an archive's volumes, and packing. The
// unpack and the pack themselves are src/python's; this file only turns their records and
// messages into Python's, and lets other Python threads run while they work.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "python/archive_volumes.h"
#include "python/game_stream.h"
#include "python/pack_file.h"
#include "core/vorlane.h"

namespace py = pybind11;

namespace {

// Everything that went wrong with a file, in the command line's words.
struct VorlaneError : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Text of a game's tags and moves: UTF-8 where it is, else each byte its Latin-1 reading (as
// the records of the command line give it), so that any file reads.
py::str TextOf(std::string_view Bytes) {
  PyObject* S = PyUnicode_DecodeUTF8(Bytes.data(), Py_ssize_t(Bytes.size()), "strict");
  if (!S) {
    PyErr_Clear();
    S = PyUnicode_DecodeLatin1(Bytes.data(), Py_ssize_t(Bytes.size()), "strict");
  }
  if (!S) throw py::error_already_set();
  return py::reinterpret_steal<py::str>(S);
}

py::list ListOf(const std::vector<std::string_view>& Items, bool NoneWhenEmpty) {
  py::list L;
  for (const std::string_view Item : Items) {
    if (NoneWhenEmpty && Item.empty())
      L.append(py::none());
    else
      L.append(TextOf(Item));
  }
  return L;
}

struct Game {
  std::string Text;  // as an unpack writes it

  py::dict Tags() const {
    py::dict D;
    for (const TagPairRec& T : GameTags(TagSection(Text))) {
      py::str Name = TextOf(T.Name);
      // A tag given twice keeps its first value, as the CSV record's column does.
      if (!D.contains(Name)) D[Name] = TextOf(TagValueText(T.Value));
    }
    return D;
  }
  // The exact bytes come back with .encode("utf-8", "surrogateescape").
  py::str Pgn() const {
    PyObject* S = PyUnicode_DecodeUTF8(Text.data(), Py_ssize_t(Text.size()), "surrogateescape");
    if (!S) throw py::error_already_set();
    return py::reinterpret_steal<py::str>(S);
  }
  MainLineRec MainLine() const { return ReadMainLine(MoveTextOf(Text)); }
};

class GameIterator {
 public:
  explicit GameIterator(std::unique_ptr<GameStream> S) : Stream(std::move(S)) {}
  GameIterator(GameIterator&&) = default;
  // An iterator dropped part way waits for its unpack to stop, letting other threads run.
  ~GameIterator() {
    if (Stream) Close();
  }

  Game Next() {
    if (!Stream) throw py::stop_iteration();
    Game G;
    bool Got;
    {
      py::gil_scoped_release Release;
      Got = Stream->Next(G.Text);
    }
    if (Got) return G;
    const std::string Error = Stream->Error;
    Close();
    if (!Error.empty()) throw VorlaneError(Error);
    throw py::stop_iteration();
  }

  // Stops the unpack where it stands; the iterator then ends.
  void Close() {
    py::gil_scoped_release Release;
    Stream.reset();
  }

 private:
  std::unique_ptr<GameStream> Stream;
};

GameIterator Open(const std::string& Path, const py::object& Where, const py::object& Games,
                  int Threads, const py::object& Span) {
  GameStreamOptions O;
  std::vector<std::string> Conditions;
  if (py::isinstance<py::str>(Where))
    Conditions.push_back(Where.cast<std::string>());
  else if (!Where.is_none())
    Conditions = Where.cast<std::vector<std::string>>();
  for (const std::string& Text : Conditions) {
    QueryCondition C;
    const std::string Words = ParseQueryCondition(Text, C);
    if (!Words.empty()) throw VorlaneError("where \"" + Text + "\": " + Words);
    O.Filter.All.push_back(std::move(C));
  }
  int64_t First = 0, Last = 0;
  if (py::isinstance<py::int_>(Games)) {
    First = Last = Games.cast<int64_t>();
  } else if (!Games.is_none()) {
    const auto Range = Games.cast<std::pair<int64_t, int64_t>>();
    First = Range.first;
    Last = Range.second;
  }
  if (!Games.is_none() && First < 1) throw VorlaneError("games are counted from 1");
  O.FirstGame = uint64_t(First);
  O.LastGame = uint64_t(Last);
  O.Threads = Threads;
  if (!Span.is_none()) {
    const auto [Offset, Length, First, Last] =
        Span.cast<std::tuple<uint64_t, uint64_t, uint32_t, uint32_t>>();
    if (Length == 0) throw VorlaneError("a span of no bytes holds no volume");
    O.SpanOffset = Offset;
    O.SpanLength = Length;
    O.SpanFirstVolume = First;
    O.SpanLastVolume = Last;
  }
  if (const std::string Words = GameStreamOptionsError(O); !Words.empty())
    throw VorlaneError(Words);
  auto S = std::make_unique<GameStream>();
  if (!S->Open(Path, O)) throw VorlaneError(S->Error);
  return GameIterator(std::move(S));
}

py::dict Pack(const std::string& Source, const std::string& Target, int Level, int Threads,
              bool Plain, bool Canonical, bool Strip, bool Force, const std::string& Rejects,
              const py::object& Span) {
  PackFileOptions O;
  O.Level = Level;
  O.Threads = Threads;
  O.Plain = Plain;
  O.Canonical = Canonical;
  O.Strip = Strip;
  O.Force = Force;
  O.Rejects = Rejects;
  if (!Span.is_none()) {
    const auto [Offset, Length] = Span.cast<std::pair<uint64_t, uint64_t>>();
    if (Length == 0) throw VorlaneError("a span of no bytes holds no game");
    O.SpanOffset = Offset;
    O.SpanLength = Length;
  }
  if (const std::string Words = PackFileOptionsError(O); !Words.empty()) throw VorlaneError(Words);
  PackFileEnd End;
  {
    py::gil_scoped_release Release;
    End = PackPgnFile(Source, Target, O);
  }
  if (!End.Error.empty()) throw VorlaneError(End.Error);
  py::dict D;
  D["games"] = End.Games;
  D["pgn_bytes"] = End.PgnBytes;
  D["packed_bytes"] = End.PackedBytes;
  D["rejected"] = End.Rejected;
  D["layout_misses"] = End.LayoutMisses;
  D["pgn_crc"] = End.PgnCrcKept;
  return D;
}

py::tuple Volumes(const std::string& Path) {
  ArchiveVolumesRec R;
  std::string Error;
  bool Read;
  {
    py::gil_scoped_release Release;
    Read = ArchiveVolumes(Path, R, Error);
  }
  if (!Read) throw VorlaneError(Error);
  py::list L;
  for (const VolumeSpanRec& V : R.Volumes)
    L.append(py::make_tuple(V.Number, V.FirstGame, V.Games, V.Offset, V.FrameBytes,
                            V.PackedBytes, V.Part));
  return py::make_tuple(R.Indexed, R.FileBytes, L);
}

uint64_t GameStart(const std::string& Path, uint64_t Offset) {
  uint64_t Start = 0;
  std::string Error;
  bool Found;
  {
    py::gil_scoped_release Release;
    Found = NextGameStart(Path, Offset, Start, Error);
  }
  if (!Found) throw VorlaneError(Error);
  return Start;
}

}  // namespace

PYBIND11_MODULE(_vorlane, m) {
  m.doc() = "Games of Vorlane's packed files and archives";
  py::register_exception<VorlaneError>(m, "Error");
  // The package's names, as tracebacks and pickles show them.
  m.attr("Error").attr("__module__") = "vorlane";
  // vorlane.dask says it in the same words.
  m.attr("OUTPUT_EXISTS_WORDS") = OutputExistsWords;

  py::class_<Game>(m, "Game")
      .def_property_readonly("tags", &Game::Tags, "the tag pairs, in order")
      .def_property_readonly("pgn", &Game::Pgn, "the game's text as unpacking writes it")
      .def_property_readonly(
          "moves", [](const Game& G) { return ListOf(G.MainLine().Moves, false); },
          "the main line's moves in SAN")
      .def_property_readonly(
          "clocks", [](const Game& G) { return ListOf(G.MainLine().Clocks, true); },
          "each move's [%clk] value, None where it has none")
      .def_property_readonly(
          "evals", [](const Game& G) { return ListOf(G.MainLine().Evals, true); },
          "each move's [%eval] value, None where it has none")
      // A game travels between processes (a cluster's workers) as its text.
      .def(py::pickle([](const Game& G) { return py::bytes(G.Text); },
                      [](const py::bytes& Text) { return Game{std::string(Text)}; }))
      .def("__repr__", [](const Game& G) {
        const py::dict Tags = G.Tags();
        const auto Tag = [&](const char* Name) {
          return Tags.contains(Name) ? std::string(py::str(Tags[Name])) : std::string("?");
        };
        return "<vorlane.Game " + Tag("White") + " - " + Tag("Black") + " " + Tag("Result") + ">";
      });

  py::class_<GameIterator>(m, "GameIterator")
      .def("__iter__", [](GameIterator& I) -> GameIterator& { return I; })
      .def("__next__", &GameIterator::Next)
      .def("close", &GameIterator::Close)
      .def("__enter__", [](GameIterator& I) -> GameIterator& { return I; })
      .def("__exit__", [](GameIterator& I, py::args) { I.Close(); });

  m.def("open", &Open, py::arg("path"), py::arg("where") = py::none(),
        py::arg("games") = py::none(), py::arg("threads") = 0, py::arg("span") = py::none(),
        "The games of an archive or a packed file, one at a time.\n\n"
        "where: a condition or a list of them, as --where takes them ('ECO=B9*').\n"
        "games: N, or (first, last), counted from 1.\n"
        "threads: workers unpacking volumes; 0 one per core.\n"
        "span: (offset, length, first volume, last volume), only these bytes: a run of\n"
        "volume frames, its volumes numbered as the archive does (vorlane.open(volumes=)).");
  m.def("pack", &Pack, py::arg("source"), py::arg("target"), py::arg("level"), py::arg("threads"),
        py::arg("plain"), py::arg("canonical"), py::arg("strip"), py::arg("force"),
        py::arg("rejects"), py::arg("span") = py::none(),
        "Packs a PGN file into an archive or a plain packed file (see vorlane.pack).");
  m.def("volumes", &Volumes, py::arg("path"),
        "(indexed, file bytes, [(number, first game, games, offset, frame bytes, packed bytes, "
        "part)]) from the archive's tail.");
  m.def("next_game_start", &GameStart, py::arg("path"), py::arg("offset"),
        "Where the first game at or after offset of a plain PGN file begins for a pack.");
}
