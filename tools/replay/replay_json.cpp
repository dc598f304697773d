/*
 * Writes one state record as a single line of JSON, reading the form without changing it. Scalar
 * fields are streamed directly, while small helpers build the event text, the two name lists, the
 * board and the falling piece. Keys come in a fixed order with no spacing, so equal states give
 * equal bytes.
 */
#include "replay_json.h"

#include "game/main_form.h"

namespace velmira {

namespace {

// A control character such as a tab becomes a space. The unsigned cast keeps bytes from 0x80 up,
// negative where char is signed, from being caught by that test.
void Quoted(std::ostream& out, const std::string& text) {
  out << '"';
  for (const char c : text) {
    if (c == '"' || c == '\\') out << '\\' << c;
    else if (static_cast<unsigned char>(c) < 0x20) out << ' ';
    else out << c;
  }
  out << '"';
}

void List(std::ostream& out, const std::vector<std::string>& items) {
  out << '[';
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (i) out << ',';
    Quoted(out, items[i]);
  }
  out << ']';
}

const char* Bool(bool b) { return b ? "true" : "false"; }

void Board(std::ostream& out, const FalzoraEngine& game) {
  out << '[';
  // The top row comes first and row 1 last, each in the same cell characters as a script's "row"
  // line.
  for (int r = WellRows; r >= 1; --r) {
    out << '"';
    for (int c = 1; c <= WellColumns; ++c) {
      const int cell = game.Board(c, r);
      out << (cell == 0 ? '.' : static_cast<char>('0' + cell % 10));
    }
    out << '"' << (r > 1 ? "," : "");
  }
  out << ']';
}

void Piece(std::ostream& out, const FalzoraEngine& game) {
  out << '[';
  bool first = true;
  // In the other states the array stays empty.
  if (game.GameState == TGameState::gsFalling) {
    for (int i = 1; i <= 5; ++i)
      for (int j = 1; j <= 5; ++j) {
        if (game.CurShape(i, j) == 0) continue;
        // With PieceX 4 and PieceY 23, box cell i 3, j 2 gives [6,22]: i counts rightwards and j
        // downwards.
        out << (first ? "" : ",") << '[' << game.PieceX + i - 1 << ',' << game.PieceY - j + 1 << ']';
        first = false;
      }
  }
  out << ']';
}

}  // namespace

void WriteStateJson(std::ostream& out, const ReplayState& s) {
  const TMainForm& f = s.form;
  const FalzoraEngine& g = f.Game;
  out << "{\"tick\":" << s.tick << ",\"event\":";
  Quoted(out, s.event);
  out << ",\"state\":\"" << GameStateName(g.GameState) << '"'
      << ",\"kind\":" << int{g.CurKind} << ",\"next\":" << int{g.NextKind} << ",\"x\":" << g.PieceX
      << ",\"y\":" << g.PieceY << ",\"rows\":" << g.RowsCleared << ",\"level\":" << int{g.Level}
      << ",\"hiscore\":" << g.HiScore << ",\"fallDelay\":" << g.FallDelay
      << ",\"fullRow\":" << int{g.FullRow} << ",\"fadeStep\":" << g.FadeStep
      << ",\"fallClock\":" << f.FallClock << ",\"lockCount\":" << int{f.LockCount}
      << ",\"paused\":" << Bool(f.Paused) << ",\"sound\":" << Bool(f.SoundOn)
      << ",\"timer\":" << Bool(s.timer) << ",\"glow\":" << f.Screen.WebLink.Glow
      << ",\"helpAngle\":" << int{f.Screen.HelpAngle} << ",\"presents\":" << s.presents
      << ",\"cues\":";
  List(out, s.cues);
  out << ",\"stored\":";
  List(out, s.stored);
  out << ",\"board\":";
  Board(out, g);
  out << ",\"piece\":";
  Piece(out, g);
  out << "}\n";
}

}  // namespace velmira
