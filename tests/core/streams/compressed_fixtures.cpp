/*
 * Decodes a compressed stream held in memory to its end or failure and records the outcome, and
 * makes repeatable PGN-like text to compress.
 */
#include "compressed_fixtures.h"

#include <random>
#include <stdexcept>

#include "platform/text_file.h"
#include "core/streams/decoding_source.h"

DecodedRec Decoded(StreamKind Kind, std::string_view Stream, size_t Block) {
  TextFile F;
  OpenMemoryView(F, Stream);
  if (!DecodeFile(F, Kind)) throw std::runtime_error("not decodable");
  DecodedRec R;
  std::string Buf(Block, '\0');
  for (;;) {
    const size_t Got = ReadBlock(F, Buf.data(), Block);
    R.Text.append(Buf.data(), Got);
    // A short read means the end or a failure, which F.Error tells apart below; text of exactly
    // Block bytes takes a second, empty read.
    if (Got < Block) break;
  }
  R.Ok = F.Error == 0;
  R.Damage = DecoderOf(F)->Damage();
  R.Taken = DecoderOf(F)->CompressedBytesTaken();
  CloseFile(F);
  return R;
}

std::string SomeGames(size_t Len, uint32_t Seed) {
  std::mt19937 Random(Seed);
  static const char* const Moves[] = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "O-O", "Qxd8+"};
  std::string Out;
  int Game = 0;
  while (Out.size() < Len) {
    Out += "[Event \"Game " + std::to_string(++Game) + "\"]\n[Result \"*\"]\n\n";
    for (int M = 1; M <= 20; ++M)
      Out += std::to_string(M) + ". " + Moves[Random() % 8] + " " + Moves[Random() % 8] +
             " {" + std::to_string(Random()) + "} ";
    Out += "*\n\n";
  }
  // The loop overshoots by part of a game, so the text may end mid-move.
  Out.resize(Len);
  return Out;
}
