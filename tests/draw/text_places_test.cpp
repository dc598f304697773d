// Every text of every screen stays inside the place the screen gives it, with the longest
// values the game shows: a face with wider letters runs a column into the next one or a
// centred text past the edge of its strip.

#include <gtest/gtest.h>

#include <ostream>

#include "screens_fixture.h"

namespace velmira {
namespace {

enum class Paint { Help, Title, Panel, GameOver, LevelDone };

struct PlaceCase {
  const char* name;
  Paint paint;
  PixelRect band;  // where the texts and nothing but texts are painted
  int left;        // their ink must lie from here
  int right;       // to before here
};

void PrintTo(const PlaceCase& c, std::ostream* os) {
  *os << c.name;
}

// Text inks all have red in them, or are the link's pure green; the message box's own
// colours and black have neither.
bool Ink(Pixel p) {
  const int r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  return r > 0 || (g > 0 && b == 0);
}

class TextPlaces : public test::ScreensFixture, public ::testing::WithParamInterface<PlaceCase> {
 protected:
  void PaintScreen(Paint paint) {
    screen.WebLink = TWebLink{{}, "www.korvan-games.example/velmira", true, true, 255, 5};
    for (TTitleSprite& s : screen.TitleSprites) s.Y = -1000, s.Speed = 1;  // out of sight
    game.RowsCleared = 220;
    game.HiScore = 99999;
    game.Level = 10;
    game.NextKind = 0;
    switch (paint) {
      case Paint::Help:
        return screens.DrawHelp();
      case Paint::Title:
        return screens.DrawTitle();
      case Paint::Panel:
        return screens.DrawInfo();
      case Paint::GameOver:
        screens.DrawInfo();
        return screens.DrawMessage("Das Spiel is zu Ede", clYellow, 14);
      case Paint::LevelDone:
        screens.DrawInfo();
        return screens.DrawMessage("Das Level ist vollendet", clYellow, 10);
    }
  }
};

TEST_P(TextPlaces, InkStaysInsideItsPlace) {
  const PlaceCase& c = GetParam();
  PaintScreen(c.paint);
  int first = SurfaceWidth, last = -1;
  for (int y = c.band.y; y < c.band.y + c.band.height; ++y)
    for (int x = c.band.x; x < c.band.x + c.band.width; ++x)
      if (Ink(At(x, y))) first = std::min(first, x), last = std::max(last, x);
  ASSERT_GE(last, 0) << "no text in the band";
  EXPECT_GE(first, c.left);
  EXPECT_LT(last, c.right);
}

// Texts centred across the screen must not touch its edges: one wider than the screen would
// be cut at both.
INSTANTIATE_TEST_SUITE_P(
    Screens, TextPlaces,
    ::testing::Values(
        PlaceCase{"HelpHeadingDescription", Paint::Help, {0, 18, 800, 20}, 1, 799},
        PlaceCase{"HelpFirstDescriptionLine", Paint::Help, {0, 58, 800, 25}, 1, 799},
        PlaceCase{"HelpOtherDescriptionLines", Paint::Help, {0, 163, 800, 60}, 1, 799},
        PlaceCase{"HelpHeadingControls", Paint::Help, {0, 278, 800, 20}, 1, 799},
        // A gap of a few pixels keeps the two columns of the key table apart.
        PlaceCase{"HelpKeyColumn", Paint::Help, {0, 318, 400, 182}, 180, 396},
        PlaceCase{"HelpCommandColumn", Paint::Help, {400, 318, 400, 182}, 400, 799},
        PlaceCase{"HelpWebLink", Paint::Help, {0, 565, 800, 35}, 1, 799},
        PlaceCase{"TitleRightsNotice", Paint::Title, {0, 548, 800, 16}, 1, 799},
        PlaceCase{"TitleVersionAndWebLink", Paint::Title, {0, 566, 800, 34}, 1, 799},
        // The photo panel's frame begins at x 460; a centred text too wide shows on the left.
        PlaceCase{"PanelScore", Paint::Panel, {280, 100, 180, 25}, 290, 460},
        PlaceCase{"PanelScoreNumber", Paint::Panel, {280, 130, 180, 25}, 290, 460},
        PlaceCase{"PanelBestScore", Paint::Panel, {280, 180, 180, 25}, 290, 460},
        PlaceCase{"PanelBestScoreNumber", Paint::Panel, {280, 210, 180, 25}, 290, 460},
        PlaceCase{"PanelNext", Paint::Panel, {280, 290, 180, 25}, 290, 460},
        PlaceCase{"PanelLevel", Paint::Panel, {280, 555, 180, 25}, 290, 460},
        PlaceCase{"GameOverMessage", Paint::GameOver, {0, 252, 300, 37}, 30, 279},
        PlaceCase{"LevelDoneMessageAndRequest", Paint::LevelDone, {0, 252, 300, 37}, 30, 279}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace velmira
