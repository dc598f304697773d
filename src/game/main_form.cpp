/*
 * Starts the game, switches it between window and full screen, and passes pointer events to the
 * web link and the toolbar. A switch stops the timer and finalizes the surface before the window
 * changes, then initializes the surface again; the timer afterwards follows Paused. Toolbar events
 * go to ToolBar first, and the window is told only when ToolBar reports a change. A completed
 * click ends in the same handlers that the keys use.
 */
#include "game/main_form.h"

#include "assets/catalogue.h"
#include "platform/shell.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace velmira {

// Members are built in the order the class declares them, not in the order of this list. Game
// comes before random_, so its constructor must not draw numbers from it; config_ comes before
// random_, which needs its seed. The form keeps only a reference to assets, which must outlive it.
TMainForm::TMainForm(const Platform& platform, const AssetCatalogue& assets, FormConfig config)
    : Game(random_, *this),
      platform_(platform),
      assets_(assets),
      config_(std::move(config)),
      random_(config_.seed),
      screens_(platform.DXDraw, assets, Game, Screen, random_) {}

void TMainForm::FormCreate() {
  random_.Seed(config_.seed);
  // Defaults come before LoadSettings, which changes SoundOn only if a stored value exists; the
  // sound glyph is set after it for the same reason.
  SoundOn = true;
  Paused = false;
  LoadHiScore();
  LoadSettings();
  ToolBar.SetHint(ToolbarButton::Start, "Neu spielen (F2)");
  ToolBar.SetHint(ToolbarButton::Pause, "Pausieren (Ctrl+P)");
  ToolBar.SetHint(ToolbarButton::FullScreen, "Vollbildmodus (Alt+Entr)");
  ToolBar.SetHint(ToolbarButton::Sound, "Ton ein/ausschalten (Ctrl+S)");
  ToolBar.SetHint(ToolbarButton::Help, "Hilfe (F1)");
  ToolBar.SetHint(ToolbarButton::Exit, "Beenden (Alt+F4)");
  ToolBar.SetExitSeparatorWidth(34);
  SetListGlyph(ToolbarButton::Pause, 0);
  SetListGlyph(ToolbarButton::Sound, SoundOn ? 2 : 3);
  // Shares random_ with the game: numbers taken here shift the ones that follow, so moving this
  // call can change the pieces a seed gives.
  SetUpTitleSprites(Screen.TitleSprites, random_);
  platform_.DXDraw.Initialize(false);
  Game.GameState = TGameState::gsTitle;
  Screen.HelpAngle = 120;
  Screen.WebLink.Text = config_.webAddress;
  // Has to start between 150 and 250, where the tick turns the step around. From 160 it climbs to
  // 255, turns, and falls to 145. A start at 100 would turn on every tick and stay stuck near 100.
  Screen.WebLink.Glow = 160;
  Screen.WebLink.GlowStep = 5;
  Screen.WebLink.Visible = true;
  Screen.WebLink.Hover = false;
  // Comes last, so that the first tick finds the surface, state and link set up.
  platform_.GameTimer.SetEnabled(true);
}

bool TMainForm::FormCloseQuery() {
  // A close in the middle of a game never passes through GameOver, so its score is taken here.
  RaiseHiScore();
  // Settings of a run closed in full screen are not kept.
  if (FullScreen)
    ToggleFullScreen();
  else
    SaveSettings();
  return true;
}

void TMainForm::ToggleFullScreen() {
  if (FullScreen) {
    LeaveFullScreen();
  } else if (!EnterFullScreen()) {
    // The display refused (the platform said why): the window comes back as it was, and the
    // game knows it is in the window, so a close still stores the settings.
    LeaveFullScreen();
  }
  // A paused game stays paused across the switch; the surface shows its last frame again.
  platform_.GameTimer.SetEnabled(!Paused);
}

// On false the window is left without border and toolbar and the timer is off; the caller must
// then call LeaveFullScreen.
bool TMainForm::EnterFullScreen() {
  MainWindow& window = platform_.Window;
  DrawSurface& surface = platform_.DXDraw;
  FullScreen = true;
  // Saved before the border and toolbar go, so that RestorePlacement brings back the place of the
  // ordinary window.
  window.SavePlacement();
  platform_.GameTimer.SetEnabled(false);
  surface.Finalize();
  window.ShowToolbar(false);
  window.SetBorder(false);
  window.SetSurfaceCursor(Cursor::None);
  window.SetSurfaceBounds(0, 0);
  return surface.Initialize(true);
}

// Serves both a normal return and a refused entry. It leaves the timer off, so each caller sets it
// again from Paused.
void TMainForm::LeaveFullScreen() {
  MainWindow& window = platform_.Window;
  DrawSurface& surface = platform_.DXDraw;
  FullScreen = false;
  platform_.GameTimer.SetEnabled(false);
  surface.Finalize();
  window.SetBorder(true);
  window.ShowToolbar(true);
  window.RestorePlacement();
  window.SetSurfaceCursor(Cursor::Default);
  window.SetSurfaceBounds(0, ToolbarHeight);
  surface.Initialize(false);
}

void TMainForm::AppDeactivate() {
  // The timer is left as it is: while the surface cannot draw, GameTimerTimer returns before any
  // game step, so play waits for AppActivate.
  if (FullScreen) platform_.DXDraw.Finalize();
}

void TMainForm::AppActivate() {
  if (!FullScreen) return;
  platform_.Window.SetSurfaceBounds(0, 0);
  if (platform_.DXDraw.Initialize(true)) return;
  // The display is not to be had again: on in the window rather than on a surface never shown.
  LeaveFullScreen();
  platform_.GameTimer.SetEnabled(!Paused);
}

void TMainForm::DXDrawMouseMove(int X, int Y) {
  TWebLink& link = Screen.WebLink;
  link.Hover = OverWebLink(link, X, Y);
  // Hover is kept up to date in full screen too, but the cursor hidden by EnterFullScreen stays
  // hidden.
  if (!FullScreen) platform_.Window.SetSurfaceCursor(link.Hover ? Cursor::HandPoint : Cursor::Default);
}

void TMainForm::DXDrawMouseDown(int X, int Y) {
  if (OverWebLink(Screen.WebLink, X, Y)) platform_.WebShell.OpenGamePage();
}

// Glyph changes go through here because ToolBar alone does not tell the window that its strip has
// changed.
void TMainForm::SetListGlyph(ToolbarButton button, int glyphIndex) {
  ToolBar.SetListGlyph(button, glyphIndex);
  platform_.Window.ToolbarChanged();
}

void TMainForm::ToolbarMouseMove(int x, int y) {
  if (ToolBar.MouseMove(x, y)) platform_.Window.ToolbarChanged();
}

void TMainForm::ToolbarMouseLeave() {
  if (ToolBar.MouseLeave()) platform_.Window.ToolbarChanged();
}

void TMainForm::ToolbarMouseDown(int x, int y) {
  if (ToolBar.MouseDown(x, y)) platform_.Window.ToolbarChanged();
}

void TMainForm::ToolbarMouseUp(int x, int y) {
  bool changed = false;
  const auto clicked = ToolBar.MouseUp(x, y, &changed);
  // Reported before the command runs, since the command may switch the display mode or close the
  // window.
  if (changed) platform_.Window.ToolbarChanged();
  if (clicked) ClickToolbarButton(*clicked);
}

void TMainForm::ToolbarIdle(int elapsedMs) {
  if (ToolBar.Idle(elapsedMs)) platform_.Window.ToolbarChanged();
}

void TMainForm::PaintToolbar(PixelView strip) const { ToolBar.Paint(strip, assets_); }

void TMainForm::PaintHint(PixelView client) const { ToolBar.PaintHint(client); }

void TMainForm::ClickToolbarButton(ToolbarButton button) {
  switch (button) {
    case ToolbarButton::Start: StartButtonClick(); break;
    case ToolbarButton::Pause: PauseButtonClick(); break;
    case ToolbarButton::FullScreen: FullScreenButtonClick(); break;
    case ToolbarButton::Sound: SoundButtonClick(); break;
    case ToolbarButton::Help: HelpButtonClick(); break;
    case ToolbarButton::Exit: ExitButtonClick(); break;
  }
}

}  // namespace velmira
