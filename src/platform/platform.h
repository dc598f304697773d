#pragma once

// The platform pieces the game is given, by the names of the components they stand for.

namespace velmira {

class DrawSurface;
class GameTimerDevice;
class InputDevice;
class MainWindow;
class SettingsStore;
class Shell;
class SoundPlayer;

struct Platform {
  DrawSurface& DXDraw;
  SoundPlayer& DXWaveList;
  InputDevice& DXInput;
  GameTimerDevice& GameTimer;
  MainWindow& Window;
  Shell& WebShell;
  SettingsStore& Store;
};

}  // namespace velmira
