// velmira-soak: plays a long seeded random stream of inputs through the replay driver and
// checks the game's invariants after every timer interval. Prints a hash of the whole
// replay output so that two runs, or two builds, can be compared byte for byte.

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <iostream>
#include <streambuf>
#include <string_view>

#include "engine/falzora_engine.h"
#include "game/main_form.h"
#include "input_stream.h"
#include "replay.h"

namespace velmira {
namespace {

// FNV-1a over everything written to it.
class HashBuffer final : public std::streambuf {
 public:
  std::uint64_t hash = 1469598103934665603ull;
  std::uint64_t bytes = 0;

 protected:
  int_type overflow(int_type c) override {
    if (c != traits_type::eof()) Add(static_cast<char>(c));
    return c;
  }
  std::streamsize xsputn(const char* s, std::streamsize n) override {
    for (std::streamsize i = 0; i < n; ++i) Add(s[i]);
    return n;
  }

 private:
  void Add(char c) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 1099511628211ull;
    ++bytes;
  }
};

bool IsPlayState(TGameState s) {
  using enum TGameState;
  return s == gsFalling || s == gsRowClear || s == gsSpawn || s == gsGameOver || s == gsLevelDone;
}

// The first broken invariant, or an empty view.
std::string_view Check(const TMainForm& form, int presents) {
  const FalzoraEngine& g = form.Game;
  for (int c = 1; c <= WellColumns; ++c) {
    for (int r = 1; r <= BoardRows; ++r) {
      if (g.Board(c, r) > KindCount) return "a cell outside 0 to 7";
      if (r > WellRows && g.Board(c, r) != 0) return "a block above the well";
    }
  }
  if (g.GameState == TGameState::gsFalling &&
      (g.PieceX < -1 || g.PieceX > 8 || g.PieceY < 3 || g.PieceY > 23))
    return "the falling piece outside its range";
  if (presents > 0 && IsPlayState(g.GameState) &&
      (g.RowsCleared < (g.Level - 1) * 22 || g.RowsCleared > g.Level * 22))
    return "a score outside the level's rows on a play frame";
  return {};
}

// A `row` line that fills the row where a piece that has just entered would come to rest if
// it fell straight, all but the cells its blocks would take; empty otherwise.
// A stack grown past row 14 loses its top row instead, so that games last long enough to
// complete levels.
std::string RowForNewPiece(const FalzoraEngine& g, std::uint32_t colourSeed) {
  if (g.GameState != TGameState::gsFalling || g.PieceY != 23) return {};
  for (int r = 17; r >= 14; --r)
    for (int c = 1; c <= WellColumns; ++c)
      if (g.Board(c, r)) return "row " + std::to_string(r) + " ..........";
  int y = g.PieceY;
  while (g.PieceFits(g.PieceX, y - 1, g.CurShape)) --y;
  int lowest = BoardRows;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      if (g.CurShape(i, j)) lowest = std::min(lowest, y - j + 1);
  if (lowest > WellRows) return {};
  std::string cells;
  for (int c = 1; c <= WellColumns; ++c) {
    const int cell = g.Board(c, lowest);
    cells += cell ? static_cast<char>('0' + cell) : static_cast<char>('1' + (colourSeed + c) % 7);
  }
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      if (g.CurShape(i, j) && y - j + 1 == lowest) cells[g.PieceX + i - 2] = '.';
  return "row " + std::to_string(lowest) + " " + cells;
}

long Argument(int argc, char** argv, std::string_view name, long fallback) {
  for (int i = 1; i + 1 < argc; ++i) {
    if (name != argv[i]) continue;
    long value = 0;
    const std::string_view text = argv[i + 1];
    if (std::from_chars(text.data(), text.data() + text.size(), value).ec == std::errc{}) return value;
    std::cerr << "velmira-soak: " << name << " needs a number\n";
    std::exit(2);
  }
  return fallback;
}

}  // namespace
}  // namespace velmira

int main(int argc, char** argv) {
  using namespace velmira;
  const long ticks = Argument(argc, argv, "--ticks", 1000000);
  const auto seed = static_cast<std::uint32_t>(Argument(argc, argv, "--seed", 1));

  HashBuffer buffer;
  std::ostream out(&buffer);
  ReplayPreset preset;
  preset.seed = seed;
  ReplaySession session(preset, out);

  long intervals = 0, events = 0, games = 0, rowsRemoved = 0, playFrames = 0, topLevel = 0;
  std::string failure;
  session.OnInterval([&](const TMainForm& form, int presents) {
    ++intervals;
    if (presents > 0 && IsPlayState(form.Game.GameState)) ++playFrames;
    topLevel = std::max<long>(topLevel, form.Game.Level);
    if (const auto broken = Check(form, presents); failure.empty() && !broken.empty())
      failure = std::string(broken) + " after interval " + std::to_string(intervals);
  });

  InputStream stream(seed);
  while (intervals < ticks && failure.empty()) {
    const TMainForm& form = session.Form();
    const TGameState state = form.Game.GameState;
    const bool offAGame = state == TGameState::gsTitle || state == TGameState::gsGameOver;
    const std::string line =
        stream.Next(form.Paused, offAGame, RowForNewPiece(form.Game, static_cast<std::uint32_t>(intervals)));
    const int rowsBefore = session.Form().Game.RowsCleared;
    if (line == "key F2" || line == "click start") ++games;
    try {
      session.Run(Words(line), line);
    } catch (const ReplayError& e) {
      std::cerr << "velmira-soak: the stream made a bad line: " << line << ": " << e.message << '\n';
      return 2;
    }
    const int rowsAfter = session.Form().Game.RowsCleared;
    if (rowsAfter > rowsBefore) rowsRemoved += rowsAfter - rowsBefore;
    if (line != "tick") ++events;
  }
  if (!failure.empty()) {
    std::cerr << "velmira-soak: seed " << seed << ": " << failure << '\n';
    return 1;
  }
  std::cout << "intervals " << intervals << ", events " << events << ", games " << games
            << ", rows removed " << rowsRemoved << ", play frames " << playFrames << ", highest level " << topLevel
            << ", output " << buffer.bytes << " bytes, hash " << std::hex << buffer.hash << '\n';
  return 0;
}
