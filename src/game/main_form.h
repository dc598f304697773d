#pragma once

// TMainForm ties the game together: the rules, the tick, the commands, the screens, the
// toolbar and the stored settings, over the platform pieces it is given.

#include <cstdint>
#include <string>

#include "draw/screen_state.h"
#include "draw/screens.h"
#include "draw/toolbar.h"
#include "engine/falzora_engine.h"
#include "engine/random.h"
#include "game/virtual_keys.h"
#include "platform/pixels.h"
#include "platform/platform.h"

namespace velmira {

class AssetCatalogue;

struct FormConfig {
  std::uint32_t seed = 1;
  std::string webAddress;  // shown; the platform's shell holds the address it opens
};

class TMainForm final : private GameOverHandler {
 public:
  TMainForm(const Platform& platform, const AssetCatalogue& assets, FormConfig config);

  // Start-up, up to switching the timer on.
  void FormCreate();

  // One timer interval. LagCount is ignored: every tick is exactly 50 ms of game time.
  void GameTimerTimer(std::int32_t LagCount = 1);
  // How many of the coming ticks are sure, as long as no input arrives, to leave the picture
  // and the speakers as they are. A loop may sleep through those and run them late, together;
  // QuietForGood when only input can change what shows. Reads the input devices.
  std::uint32_t QuietTicksAhead();
  static constexpr std::uint32_t QuietForGood = 0xFFFFFFFF;

  void FormKeyDown(VirtualKey Key, TShiftState Shift);
  // Always allows the close.
  bool FormCloseQuery();
  void AppActivate();
  void AppDeactivate();

  void StartButtonClick();
  void PauseButtonClick();
  void FullScreenButtonClick();
  void SoundButtonClick();
  void HelpButtonClick();
  void ExitButtonClick();
  void ToggleFullScreen();

  // Pointer over the drawing surface, in surface pixels.
  void DXDrawMouseMove(int X, int Y);
  void DXDrawMouseDown(int X, int Y);

  // Pointer over the toolbar strip, in strip pixels.
  void ToolbarMouseMove(int x, int y);
  void ToolbarMouseLeave();
  void ToolbarMouseDown(int x, int y);
  void ToolbarMouseUp(int x, int y);
  void ToolbarIdle(int elapsedMs);
  void PaintToolbar(PixelView strip) const;
  void PaintHint(PixelView client) const;

  void NewGame();
  void AdvanceLevel();

  void LoadHiScore();
  void LoadSettings();
  void SaveHiScore();
  void SaveSettings();

  // The game's state, read by the screens, tests and the replay driver.
  FalzoraEngine Game;
  std::uint32_t FallClock = 0;
  std::uint8_t LockCount = 0;
  std::int32_t SavedState = 0;
  std::uint32_t HoldLeft = 0;
  std::uint32_t HoldRight = 0;
  std::uint32_t HoldUp = 0;
  std::uint32_t HoldDown = 0;
  std::uint32_t HoldDrop = 0;
  bool Paused = false;
  bool SoundOn = false;
  bool FullScreen = false;
  // Counts the games begun, so a new game shows even where it looks like the one before.
  std::uint32_t GamesBegun = 0;
  ScreenState Screen;
  Toolbar ToolBar;

 private:
  void GameOver() override;
  // Takes a score above the best as the new best, and stores it.
  void RaiseHiScore();
  // The steps of each direction of ToggleFullScreen; false when the display was refused.
  bool EnterFullScreen();
  void LeaveFullScreen();

  void FallingBlock();
  bool RowClearBlock();  // false when the tick ends here
  void SpawnBlock();
  void PlayFrame();
  void InputStep();
  void PlayCue(const char* name);
  void SetListGlyph(ToolbarButton button, int glyphIndex);
  void ClickToolbarButton(ToolbarButton button);

  Platform platform_;
  const AssetCatalogue& assets_;
  FormConfig config_;
  Random random_;
  Screens screens_;
};

}  // namespace velmira
