/*
 * Sends key, button and pointer events to the form and checks what changes in the form, the timer,
 * the window and the shell. Keys and toolbar buttons lead to the same commands, so the tests mix
 * both to show that they work on one state. FormCreate runs before each test.
 */
#include "game_fixture.h"

namespace velmira::test {
namespace {

class CommandsTest : public GameFixture {
 protected:
  void SetUp() override {
    form.FormCreate();
    // Sets the link's place by hand, so the pointer tests know its edges without drawing a frame.
    form.Screen.WebLink.Rect = TRect{300, 570, 500, 590};
  }
};

TEST_F(CommandsTest, PauseAndSoundButtonsShowTheirState) {
  form.PauseButtonClick();
  EXPECT_EQ(form.ToolBar.ListGlyph(ToolbarButton::Pause), 1);
  EXPECT_FALSE(timer.Enabled());
  // Alt held as well does not keep Ctrl+P from working.
  form.FormKeyDown(VK_Letter('P'), {.Ctrl = true, .Alt = true});
  EXPECT_EQ(form.ToolBar.ListGlyph(ToolbarButton::Pause), 0);
  EXPECT_TRUE(timer.Enabled());
  form.FormKeyDown(VK_Letter('S'), {.Ctrl = true});
  EXPECT_FALSE(form.SoundOn);
  EXPECT_EQ(form.ToolBar.ListGlyph(ToolbarButton::Sound), 3);
  form.SoundButtonClick();
  EXPECT_EQ(form.ToolBar.ListGlyph(ToolbarButton::Sound), 2);
}

TEST_F(CommandsTest, ANewGameDuringAPauseEndsThePause) {
  form.PauseButtonClick();
  form.FormKeyDown(VK_F2, {.Shift = true});
  EXPECT_FALSE(form.Paused);
  EXPECT_EQ(form.ToolBar.ListGlyph(ToolbarButton::Pause), 0);
  EXPECT_TRUE(timer.Enabled());
  form.PauseButtonClick();  // one command pauses again
  EXPECT_TRUE(form.Paused);
}

TEST_F(CommandsTest, ToolbarClicksRunTheirHandlers) {
  // Points inside the buttons: Pause covers x 32 to 54, Sound 78 to 100 and Help 101 to 123.
  const int pauseX = 40, soundX = 85, helpX = 110, y = 12;
  form.ToolbarMouseDown(pauseX, y);
  form.ToolbarMouseUp(pauseX, y);
  EXPECT_TRUE(form.Paused);
  form.ToolbarMouseDown(soundX, y);
  form.ToolbarMouseUp(helpX, y);  // released elsewhere: no click
  EXPECT_TRUE(form.SoundOn);
  form.ToolbarMouseDown(helpX, y);
  form.ToolbarMouseUp(helpX, y);
  EXPECT_EQ(game.GameState, TGameState::gsHelp);
  form.ToolbarMouseDown(780, y);
  form.ToolbarMouseUp(780, y);
  EXPECT_TRUE(window.closed);
}

TEST_F(CommandsTest, WebLinkHoverAndClick) {
  form.DXDrawMouseMove(500, 590);  // edges count
  EXPECT_TRUE(form.Screen.WebLink.Hover);
  EXPECT_EQ(window.cursor, Cursor::HandPoint);
  form.DXDrawMouseDown(300, 570);
  EXPECT_EQ(shell.opened, 1);
  form.DXDrawMouseMove(501, 590);
  EXPECT_FALSE(form.Screen.WebLink.Hover);
  EXPECT_EQ(window.cursor, Cursor::Default);

  form.ToggleFullScreen();
  form.DXDrawMouseMove(400, 580);
  EXPECT_TRUE(form.Screen.WebLink.Hover);
  EXPECT_EQ(window.cursor, Cursor::None);  // only the underline follows the pointer

  form.StartButtonClick();
  form.DXDrawMouseDown(400, 580);
  EXPECT_EQ(shell.opened, 1);  // no link during a game
}

TEST_F(CommandsTest, KeysThatLeaveHelpOrALevelHoldBackTheDrop) {
  StartGame(2);
  form.HelpButtonClick();
  form.FormKeyDown(VK_SPACE, {});
  EXPECT_EQ(game.GameState, TGameState::gsFalling);
  EXPECT_EQ(form.HoldDrop, 200u);
  // The button is held from here on, yet the square stays at 23 for three ticks because of the
  // hold. On the fourth it falls 20 rows to the floor: 23 - 20 = 3.
  input.held.set(InputButton1);
  Tick(3);
  EXPECT_EQ(game.PieceY, 23);
  Tick();
  EXPECT_EQ(game.PieceY, 3);  // the fourth falling tick drops
}

}  // namespace
}  // namespace velmira::test
