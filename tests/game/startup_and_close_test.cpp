#include "game_fixture.h"

namespace velmira::test {
namespace {

using StartupTest = GameFixture;

TEST_F(StartupTest, FirstRunCreatesTheBestScoreAndStartsOnTheTitle) {
  form.FormCreate();
  EXPECT_TRUE(store.keyExists);
  ASSERT_EQ(store.values.size(), 1u);
  EXPECT_EQ(store.values["HiScore"].integer, 0);
  EXPECT_TRUE(form.SoundOn);
  EXPECT_FALSE(form.Paused);
  EXPECT_EQ(form.ToolBar.ListGlyph(ToolbarButton::Pause), 0);
  EXPECT_EQ(form.ToolBar.ListGlyph(ToolbarButton::Sound), 2);
  EXPECT_EQ(game.GameState, TGameState::gsTitle);
  EXPECT_EQ(form.Screen.HelpAngle, 120);
  EXPECT_EQ(form.Screen.WebLink.Glow, 160);
  EXPECT_EQ(form.Screen.WebLink.GlowStep, 5);
  EXPECT_TRUE(form.Screen.WebLink.Visible);
  EXPECT_TRUE(surface.CanDraw());
  EXPECT_TRUE(timer.Enabled());
  Tick();
  EXPECT_EQ(surface.presents, 1);  // the title is the first frame
}

TEST_F(StartupTest, StoredValuesAreApplied) {
  const struct {
    std::int32_t sound;
    bool soundOn;
    int glyph;
  } cases[] = {{0, false, 3}, {1, true, 2}, {5, true, 2}};
  for (const auto& c : cases) {
    Store("Sound", c.sound);
    Store("HiScore", 44);
    Store("WinLeft", -20);
    form.FormCreate();
    EXPECT_EQ(form.SoundOn, c.soundOn);
    EXPECT_EQ(form.ToolBar.ListGlyph(ToolbarButton::Sound), c.glyph);
    EXPECT_EQ(game.HiScore, 44);
    EXPECT_EQ(window.left, -20);
    EXPECT_EQ(window.top, 100);  // no WinTop stored: the window system's choice stays
  }
}

TEST_F(StartupTest, AFailingStoreCostsOnlyTheValues) {
  store.failing = true;
  form.FormCreate();
  EXPECT_EQ(game.HiScore, 0);
  EXPECT_TRUE(form.SoundOn);
  EXPECT_TRUE(timer.Enabled());
  EXPECT_EQ(game.GameState, TGameState::gsTitle);
}

TEST_F(StartupTest, AWronglyTypedValueIsKeptAndStartUpGoesOn) {
  store.keyExists = true;
  store.values["HiScore"] = {false, 0};
  store.values["Sound"] = {false, 0};
  ::testing::internal::CaptureStderr();
  form.FormCreate();
  const std::string err = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(err.find("HiScore"), std::string::npos);
  EXPECT_EQ(game.HiScore, 0);
  EXPECT_FALSE(store.values["HiScore"].isInteger);  // not overwritten with 0
  EXPECT_TRUE(form.SoundOn);
  EXPECT_TRUE(timer.Enabled());
  // The next best score is written as a proper integer.
  game.RowsCleared = 3;
  form.FormCloseQuery();
  EXPECT_TRUE(store.values["HiScore"].isInteger);
  EXPECT_EQ(store.values["HiScore"].integer, 3);
}

using CloseTest = GameFixture;

TEST_F(CloseTest, ClosingInTheWindowStoresSoundAndPosition) {
  form.FormCreate();
  form.SoundButtonClick();
  window.left = 321;
  window.top = -7;
  store.written.clear();
  EXPECT_TRUE(form.FormCloseQuery());
  EXPECT_EQ(store.written, (std::vector<std::string>{"Sound", "WinLeft", "WinTop"}));
  EXPECT_EQ(store.values["Sound"].integer, 0);
  EXPECT_EQ(store.values["WinLeft"].integer, 321);
  EXPECT_EQ(store.values["WinTop"].integer, -7);
}

// A system that tells no place (Wayland) leaves the place stored before as it was, or none.
TEST_F(CloseTest, AWindowWithoutAPlaceLeavesTheStoredOneAlone) {
  for (const bool storedBefore : {false, true}) {
    SCOPED_TRACE(storedBefore ? "a place stored before" : "a first start");
    store.values.clear();
    if (storedBefore) {
      Store("WinLeft", 291);
      Store("WinTop", 69);
    }
    form.FormCreate();
    window.hasPlace = false;
    store.written.clear();
    EXPECT_TRUE(form.FormCloseQuery());
    EXPECT_EQ(store.written, (std::vector<std::string>{"Sound"}));
    EXPECT_EQ(store.values.count("WinLeft"), storedBefore ? 1u : 0u);
    if (storedBefore) EXPECT_EQ(store.values["WinLeft"].integer, 291);
  }
}

// A window the player sizes keeps its size beside its place; a store without one leaves the
// window at the size it opened with.
TEST_F(CloseTest, AWindowWithASizeKeepsItBesideItsPlace) {
  window.clientWidth = 1600;
  window.clientHeight = 1258;
  form.FormCreate();
  EXPECT_EQ(window.clientWidth, 1600);
  window.clientWidth = 1000;
  window.clientHeight = 786;
  store.written.clear();
  form.FormCloseQuery();
  EXPECT_EQ(store.written,
            (std::vector<std::string>{"Sound", "WinLeft", "WinTop", "WinWidth", "WinHeight"}));
  EXPECT_EQ(store.values["WinWidth"].integer, 1000);
  EXPECT_EQ(store.values["WinHeight"].integer, 786);

  window.clientWidth = 0;
  window.clientHeight = 0;
  form.LoadSettings();
  EXPECT_EQ(window.clientWidth, 1000);
  EXPECT_EQ(window.clientHeight, 786);
}

TEST_F(CloseTest, ClosingInFullScreenKeepsTheEarlierSettings) {
  Store("Sound", 1);
  form.FormCreate();
  form.SoundButtonClick();
  form.ToggleFullScreen();
  game.RowsCleared = 9;
  store.written.clear();
  EXPECT_TRUE(form.FormCloseQuery());
  EXPECT_EQ(store.written, (std::vector<std::string>{"HiScore"}));
  EXPECT_EQ(store.values["Sound"].integer, 1);
  EXPECT_FALSE(form.FullScreen);
  EXPECT_TRUE(window.toolbarShown);
}

TEST_F(CloseTest, ABestScoreIsWrittenOnceAndNeverIntoADeletedKey) {
  form.FormCreate();
  game.RowsCleared = 5;
  form.FormCloseQuery();
  store.written.clear();
  form.FormCloseQuery();
  EXPECT_EQ(store.written, (std::vector<std::string>{"Sound", "WinLeft", "WinTop"}));

  store.keyExists = false;
  store.values.clear();
  game.RowsCleared = 8;
  form.FormCloseQuery();
  EXPECT_FALSE(store.keyExists);
  EXPECT_EQ(game.HiScore, 8);
}

// Another running copy stored 2 after this one read 0: a game of 1 must not lower it, at game
// over or at close, and this copy shows the higher best from then on.
TEST_F(CloseTest, AHigherBestStoredByAnotherCopyIsKeptAndTaken) {
  for (bool atGameOver : {true, false}) {
    store.values.clear();
    form.FormCreate();
    Store("HiScore", 2);
    game.RowsCleared = 1;
    if (atGameOver) {
      game.Board(5, 22) = 1;  // every kind enters on this cell, so the next piece ends the game
      game.NextKind = 1;
      game.GameState = TGameState::gsSpawn;
      Tick();
      ASSERT_EQ(game.GameState, TGameState::gsGameOver);
    } else {
      form.FormCloseQuery();
    }
    EXPECT_EQ(store.values["HiScore"].integer, 2) << atGameOver;
    EXPECT_EQ(game.HiScore, 2) << atGameOver;
  }
}

TEST_F(CloseTest, FullScreenRoundTripRestoresTheWindow) {
  form.FormCreate();
  window.left = 40;
  window.top = 50;
  form.ToggleFullScreen();
  EXPECT_TRUE(form.FullScreen);
  EXPECT_TRUE(surface.FullScreen());
  EXPECT_FALSE(window.toolbarShown);
  EXPECT_FALSE(window.borderSingle);
  EXPECT_EQ(window.cursor, Cursor::None);
  EXPECT_EQ(window.surfaceTop, 0);
  EXPECT_TRUE(timer.Enabled());
  window.left = 0;
  window.top = 0;
  form.ToggleFullScreen();
  EXPECT_FALSE(surface.FullScreen());
  EXPECT_EQ(window.left, 40);
  EXPECT_EQ(window.top, 50);
  EXPECT_TRUE(window.toolbarShown);
  EXPECT_TRUE(window.borderSingle);
  EXPECT_EQ(window.cursor, Cursor::Default);
  EXPECT_EQ(window.surfaceTop, 29);
  EXPECT_TRUE(timer.Enabled());
}

// A display that will not go full screen, at the switch or when the game comes back to the
// foreground, leaves the game in the window as it was; a close then stores the settings.
TEST_F(CloseTest, ARefusedFullScreenLeavesTheWindowAsItWas) {
  for (bool atActivate : {false, true}) {
    form.FormCreate();
    window.left = 40;
    window.top = 50;
    surface.refuseFullScreen = !atActivate;
    ::testing::internal::CaptureStderr();
    form.ToggleFullScreen();
    if (atActivate) {
      form.AppDeactivate();
      surface.refuseFullScreen = true;
      form.AppActivate();
    }
    EXPECT_EQ(::testing::internal::GetCapturedStderr(),
              "velmira: cannot go full screen: refused\n");
    EXPECT_FALSE(form.FullScreen) << atActivate;
    EXPECT_FALSE(surface.FullScreen());
    EXPECT_TRUE(surface.CanDraw());
    EXPECT_TRUE(window.toolbarShown);
    EXPECT_TRUE(window.borderSingle);
    EXPECT_EQ(window.cursor, Cursor::Default);
    EXPECT_EQ(window.surfaceTop, 29);
    EXPECT_EQ(window.left, 40);
    EXPECT_TRUE(timer.Enabled());
    store.written.clear();
    form.FormCloseQuery();
    EXPECT_EQ(store.written, (std::vector<std::string>{"Sound", "WinLeft", "WinTop"}));
    surface.refuseFullScreen = false;
  }
}

TEST_F(CloseTest, APausedGameStaysPausedAcrossASwitch) {
  form.FormCreate();
  form.PauseButtonClick();
  form.ToggleFullScreen();
  EXPECT_TRUE(form.Paused);
  EXPECT_FALSE(timer.Enabled());
  form.PauseButtonClick();
  EXPECT_TRUE(timer.Enabled());
}

TEST_F(CloseTest, LosingTheForegroundInFullScreenGivesTheDisplayBack) {
  form.FormCreate();
  form.AppDeactivate();
  EXPECT_TRUE(surface.CanDraw());  // the window keeps its surface
  form.ToggleFullScreen();
  form.AppDeactivate();
  EXPECT_FALSE(surface.CanDraw());
  form.AppActivate();
  EXPECT_TRUE(surface.CanDraw());
  EXPECT_TRUE(surface.FullScreen());
}

}  // namespace
}  // namespace velmira::test
