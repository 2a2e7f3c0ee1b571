// Engine comments in the extra tag: coded by value where they come back as the same bytes,
// kept as text where they would not, and a reader bounded whatever the value holds.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "core/codec/annotation_tag.h"

namespace {

std::string Joined(const GameAnnotations& A) {
  std::string Data;
  for (const std::string& L : AnnotationTagLines(A)) {
    EXPECT_LE(L.size(), 255u);
    Data += L.substr(5, L.size() - 7);
  }
  return Data;
}

// Writes A and reads it back; returns the value.
std::string RoundTrip(const GameAnnotations& A, const std::string& Name) {
  const std::string Data = Joined(A);
  GameAnnotations Back;
  EXPECT_TRUE(ReadAnnotations(Data, Back)) << Name << ": " << Data;
  EXPECT_TRUE((A == Back)) << Name << ": " << Data;
  return Data;
}

GameAnnotations Game(std::vector<std::string> Comments) {
  GameAnnotations A;
  A.Interludes.push_back("");
  for (std::string& C : Comments) A.Interludes.push_back(std::move(C));
  return A;
}

// The manager's comment after ply K of a game: both sides' scores drift, the time is fixed.
std::string Manager(size_t K, std::mt19937& Rng) {
  static int64_t Score[2] = {30, -30};
  Score[K % 2] += int64_t(Rng() % 41) - 20;
  const int64_t V = Score[K % 2];
  const int64_t Abs = V < 0 ? -V : V;
  std::string S = V > 0 ? "+" : V < 0 ? "-" : "";
  S += std::to_string(Abs / 100) + "." + char('0' + Abs / 10 % 10) + char('0' + Abs % 10);
  return "{" + S + "/" + std::to_string(7 + Rng() % 5) + " 1.0s}";
}

TEST(EngineComment, ValuesComeBackByteForByte) {
  // Each text is one game's comment after its first move; the kinds of value the coding takes
  // and those it must leave as text, both as they stand.
  const char* Cases[] = {
      "{+0.86/8 1.0s}",
      "{-0.82/8 1.0s}",
      "{0.00/12 0.3s}",
      "{-M5/21 0.3s}",
      "{+M1/1 0.001s}",
      "{+M0/0 0s}",
      "{-14.69/9 1.0s, Black wins by adjudication}",
      "{+0.00/8 1.0s}",   // a sign before 0: the renderer writes none, so text
      "{-0.00/8 1.0s}",
      "{+00.86/08 01.0s}",  // leading zeros: text
      "{-M0/3 1s}",
      "{+M-3/3 1s}",
      "{book}",
      "{book, mb=+0+0+0+0+0,}",
      "{d=27, sd=39, mt=3012, tl=1785984, s=57233, n=5125073914, pv=e5 Nd5 Qg4 Kf8 Qxf5+ "
      "Kh8 a1=Q Qxf7# O-O-O, tb=0, h=45.0, ph=100.0, wv=0.43, R50=50, Rd=-11, Rr=-11, "
      "mb=+0-1+0+0+0,}",
      "{d=007, sd=-0, mt=1.50, tl=, pv=e4  e5, wv=-0.0, mb=+0--1,}",  // none renders so
      "{d=99999999999999, n=-9999999999999, pv=e4}",
      "{ [%eval 0.17] [%clk 0:03:00] d=3, pv=e4 e5}",
      "{x=[%clk 0:01:00], y=3}",
  };
  for (const char* Text : Cases) RoundTrip(Game({Text}), Text);
}

TEST(EngineComment, ExamplesOfTheFormatDescription) {
  EXPECT_EQ(RoundTrip(Game({"{+0.86/8 1.0s}", "{-0.82/8 1.0s}", "{+0.87/9 1.0s}"}), "manager"),
            "C|4/0!{~s/~i_~fs}'H7gk*6gk420");
  EXPECT_EQ(RoundTrip(Game({"{d=27, pv=e4 e5 Nf3, wv=0.43}", "{d=25, pv=e5 Nf3 Nc6, wv=-0.40}",
                            "{d=28, pv=Nf3 Nc6 Bb5+ a6, wv=0.45}"}),
                      "key=value"),
            "C|4/0!{d=~i,_pv=~p,_wv=~g}'S0039b3H1O051j^0252RiF4");
}

TEST(EngineComment, ManagerCommentsCostAFewBytesAPly) {
  std::mt19937 Rng(5);
  std::vector<std::string> Comments;
  for (size_t K = 1; K <= 120; ++K) Comments.push_back(Manager(K, Rng));
  const std::string Data = RoundTrip(Game(Comments), "manager game");
  EXPECT_LE(Data.size(), 40 + 4 * 120u) << Data;
}

TEST(EngineComment, LinesOfMovesShareWhatTheLastLinesHeld) {
  // Each side's line goes on from where its last one, two plies before, was: the coded line
  // costs the moves that are new.
  const std::vector<std::string> Line = {"e4", "e5", "Nf3", "Nc6", "Bb5", "a6", "Ba4", "Nf6",
                                         "O-O", "Be7", "Re1", "b5", "Bb3", "d6", "c3", "O-O",
                                         "h3", "Nb8", "d4", "Nbd7", "c4", "c6", "cxb5", "axb5"};
  std::vector<std::string> Comments;
  for (size_t K = 0; K + 12 <= Line.size(); ++K) {
    std::string Pv;
    for (size_t I = K; I < K + 12; ++I) Pv += (I > K ? " " : "") + Line[I];
    Comments.push_back("{d=" + std::to_string(20 + K) + ", pv=" + Pv + ", wv=0.43,}");
  }
  const std::string Data = RoundTrip(Game(Comments), "shared lines");
  // Two comments with their whole lines, the rest with one new move each.
  EXPECT_LE(Data.size(), 60 + 2 * 24 + 6 * Comments.size()) << Data;
}

TEST(EngineComment, HostileValuesAreRefused) {
  const struct {
    const char* Data;
    bool Ok;
  } Cases[] = {
      {"|2/0!{pv=~p}'01h", true},     // one move from the dictionary
      {"|2/0!{pv=~p}'20", false},     // moves shared from a line there never was
      {"|2/0!{pv=~p}'00", false},     // a line of no moves
      {"|2/0!{pv=~p}'0~o0", false},   // more moves than a line holds
      {"|2/0!{pv=~p}'01~G", false},  // a move beyond the dictionary
      {"|2/0!{pv=~p}'010xyz'", true},
      {"|2/0!{pv=~p}'010x_z'", false},  // a blank inside a move
      {"|2/0!{pv=~p}'0100123456789abcdefgh'", false},  // a move too long
      {"|2/0!{~i}'~~~~~~~~0", false},  // a number beyond thirteen digits
      {"|2/0!{~s}'~~~~1", false},  // a mate beyond the largest
      {"|2/0!{~s/~i_~fs}'2a9", true},
  };
  for (const auto& C : Cases) {
    GameAnnotations A;
    EXPECT_EQ(ReadAnnotations(C.Data, A), C.Ok) << C.Data;
    if (C.Ok) {
      GameAnnotations Back;
      EXPECT_TRUE(ReadAnnotations(Joined(A), Back) && A == Back) << C.Data;
    }
  }
}

TEST(EngineComment, DamagedValuesAreRefusedOrReadAsAValidModel) {
  std::mt19937 Rng(8);
  std::vector<std::string> Comments;
  for (size_t K = 1; K <= 30; ++K)
    Comments.push_back(K % 2 ? Manager(K, Rng)
                             : "{d=" + std::to_string(K) + ", pv=e4 e5 Nf3 Kxh8, mb=+0-" +
                                   std::to_string(K) + ",}");
  const std::string Data = RoundTrip(Game(Comments), "damage base");
  for (int I = 0; I < 4000; ++I) {
    std::string D = Data;
    for (int F = 0; F < 1 + I % 3; ++F) D[Rng() % D.size()] = char(33 + Rng() % 94);
    GameAnnotations Out, Back;
    if (!ReadAnnotations(D, Out)) continue;
    EXPECT_TRUE(ReadAnnotations(Joined(Out), Back) && Out == Back) << D;
  }
}

}  // namespace
