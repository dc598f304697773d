#pragma once

// In-memory platform pieces: tests and the replay driver run the whole game with these.

#include <map>
#include <string>
#include <vector>

#include "platform/input.h"
#include "platform/platform.h"
#include "platform/settings_store.h"
#include "platform/shell.h"
#include "platform/sound.h"
#include "platform/surface.h"
#include "platform/timer.h"
#include "platform/window.h"

namespace velmira {

class MemorySurface final : public DrawSurface {
 public:
  MemorySurface();
  bool CanDraw() override { return initialized_ && !lost; }
  bool Initialize(bool fullScreen) override;
  void Finalize() override { initialized_ = false; }
  PixelView BackSurface() override;
  void Present() override;

  bool FullScreen() const { return fullScreen_; }
  const std::vector<Pixel>& LastPresented() const { return presented_; }
  const std::vector<Pixel>& Back() const { return back_; }

  int presents = 0;               // frames presented so far
  bool lost = false;              // a test may make the surface unavailable
  bool refuseFullScreen = false;  // as a display without a mode for the game

 private:
  bool initialized_ = false;
  bool fullScreen_ = false;
  std::vector<Pixel> back_;
  std::vector<Pixel> presented_;
};

class MemorySound final : public SoundPlayer {
 public:
  void Play(std::string_view cueName) override { played.emplace_back(cueName); }
  std::vector<std::string> played;
};

class MemoryInput final : public InputDevice {
 public:
  void Update() override { states_ = held; }
  InputStates States() const override { return states_; }
  InputStates held;  // what the devices would report now

 private:
  InputStates states_;
};

class MemoryTimer final : public GameTimerDevice {
 public:
  void SetEnabled(bool enabled) override { enabled_ = enabled; }
  bool Enabled() const override { return enabled_; }

 private:
  bool enabled_ = false;
};

class MemoryWindow final : public MainWindow {
 public:
  int Left() const override { return left; }
  int Top() const override { return top; }
  void SetLeft(int value) override { left = value; }
  void SetTop(int value) override { top = value; }
  bool HasPlace() const override { return hasPlace; }
  int ClientWidth() const override { return clientWidth; }
  int ClientHeight() const override { return clientHeight; }
  void SetClientSize(int width, int height) override { clientWidth = width, clientHeight = height; }
  bool SavePlacement() override;
  void RestorePlacement() override;
  void ShowToolbar(bool shown) override { toolbarShown = shown; }
  void SetBorder(bool single) override { borderSingle = single; }
  void SetSurfaceCursor(Cursor value) override { cursor = value; }
  void SetSurfaceBounds(int l, int t) override { surfaceLeft = l, surfaceTop = t; }
  void ToolbarChanged() override { ++toolbarChanges; }
  void Close() override { closed = true; }

  int left = 100;
  int top = 100;
  bool hasPlace = true;
  int clientWidth = 0;  // 0: a window without a size of its own, as a page
  int clientHeight = 0;
  bool toolbarShown = true;
  bool borderSingle = true;
  Cursor cursor = Cursor::Default;
  int surfaceLeft = 0;
  int surfaceTop = 29;
  int toolbarChanges = 0;
  bool closed = false;

 private:
  bool saved_ = false;
  int savedLeft_ = 0;
  int savedTop_ = 0;
};

class MemoryShell final : public Shell {
 public:
  void OpenGamePage() override { ++opened; }
  int opened = 0;
};

// A key of typed values; integers are what the game reads, anything else stands for a
// value of another type.
class MemoryStore final : public SettingsStore {
 public:
  struct Value {
    bool isInteger = true;
    std::int32_t integer = 0;
  };

  std::unique_ptr<SettingsKey> OpenKey(bool create) override;

  bool keyExists = false;
  bool failing = false;  // the key cannot be opened or created at all
  std::map<std::string, Value, std::less<>> values;
  std::vector<std::string> written;  // names in the order they were written
};

// Every in-memory piece, wired as the game takes them; another store may stand in for the
// memory one.
struct MemoryPlatform {
  MemorySurface surface;
  MemorySound sound;
  MemoryInput input;
  MemoryTimer timer;
  MemoryWindow window;
  MemoryShell shell;
  MemoryStore store;

  Platform Pieces(SettingsStore& settings) {
    return {surface, sound, input, timer, window, shell, settings};
  }
  Platform Pieces() { return Pieces(store); }
};

}  // namespace velmira
