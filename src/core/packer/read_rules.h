#pragma once
// The rules a reader of PGN reads its input by. Every reader runs on the same steps: the line
// reader (read_pgn_line.h) packs a chunk of the input where it takes it whole; what it does
// not take is read again game by game (any_pgn_game.h). The rules say what happens where the
// line reader does not take a chunk as it stands.

struct ReadRules {
  // A game the line reader cannot pack ends the reading there, refused at its line (PassEnd
  // Refused: Message, Line, LineNo counted in the whole input), instead of being read game by
  // game and set aside. The line reader's rules then hold for the whole input: lines of at
  // most 255 characters, a Ctrl-Z ends the input, and reading stops after MaxGames games (one
  // volume: MaxGamesReached, MoreInput).
  bool Refuse = false;
  // What the line reader packs otherwise than the input stands (blanks cleaned, tag sections
  // without a move text each a game, a move text begun by Black: WorkRec Reshaped) is taken as
  // it packs it, instead of being read game by game so that it packs as it stands. Under
  // Refuse the line reader reads everything, so this holds whatever Reshape says.
  bool Reshape = false;
};

// The reading the packed format was made for, the menu's: one volume of games, each packed
// exactly as the line reader packs it or refused.
inline constexpr ReadRules StrictRules{true, true};
