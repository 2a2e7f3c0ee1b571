// The Python module `vorlane`: the games of a packed file or an archive as Python objects.
// The unpack itself is src/python's; this file only turns its records and messages into
// Python's, and lets other Python threads run while a game is being unpacked.
#include <pybind11/pybind11.h>
#include <pybind11/stl.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "python/game_stream.h"
#include "core/query/game_text.h"
#include "core/query/query_condition.h"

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
                  int Threads) {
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
  if (const std::string Words = GameStreamOptionsError(O); !Words.empty())
    throw VorlaneError(Words);
  auto S = std::make_unique<GameStream>();
  if (!S->Open(Path, O)) throw VorlaneError(S->Error);
  return GameIterator(std::move(S));
}

}  // namespace

PYBIND11_MODULE(vorlane, m) {
  m.doc() = "Games of Vorlane's packed files and archives";
  py::register_exception<VorlaneError>(m, "Error");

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
        py::arg("games") = py::none(), py::arg("threads") = 0,
        "The games of an archive or a packed file, one at a time.\n\n"
        "where: a condition or a list of them, as --where takes them ('ECO=B9*').\n"
        "games: N, or (first, last), counted from 1.\n"
        "threads: workers unpacking volumes; 0 one per core.");
}
