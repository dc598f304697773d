#pragma once

// The main window (MainForm) on SDL: its place on the desktop as the outer frame's corner,
// its size (the desktop's scale at first, then the player's), full screen, the pointer over
// the surface, and the close request.

#include <SDL.h>

#include <functional>
#include <optional>

#include "platform/window.h"

namespace velmira {

class SdlMainWindow final : public MainWindow {
 public:
  // Makes the hidden window, clientWidth x clientHeight at the desktop's scale and no larger
  // than the display's work area; throws std::runtime_error with SDL's reason when it cannot.
  SdlMainWindow(const char* caption, int clientWidth, int clientHeight);
  ~SdlMainWindow() override;
  SdlMainWindow(const SdlMainWindow&) = delete;
  SdlMainWindow& operator=(const SdlMainWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  Uint32 Id() const { return SDL_GetWindowID(window_); }
  // Shows the window at the position given by SetLeft/SetTop, moved onto the nearest display
  // when it lies on none, or where the desktop puts it.
  void Show();
  // The window moved; from the first move on the frame's size is known.
  void Moved();

  int Left() const override;
  int Top() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  int ClientWidth() const override;
  int ClientHeight() const override;
  void SetClientSize(int width, int height) override;
  bool SavePlacement() override;
  void RestorePlacement() override;
  void ShowToolbar(bool shown) override { toolbarShown_ = shown; }
  void SetBorder(bool single) override;
  void SetSurfaceCursor(Cursor cursor) override;
  void SetSurfaceBounds(int, int) override {}
  void ToolbarChanged() override;
  void Close() override { closeRequested_ = true; }

  bool ToolbarShown() const { return toolbarShown_; }
  bool FullScreen() const;
  // Takes the display at 800 x 600, or covers it at its own size where it will not switch;
  // false, said on stderr, when the display refuses both.
  bool EnterFullScreen();
  void LeaveFullScreen();
  // Gives the window back the client size it had before full screen.
  void RestoreWindowedSize();
  // Where the pointer is decides which pointer shows.
  void PointerOverSurface(bool over);
  // True once after Close() or the desktop's close command.
  bool TakeCloseRequest();
  void RequestClose() { closeRequested_ = true; }
  void SetToolbarListener(std::function<void()> listener) {
    toolbarListener_ = std::move(listener);
  }

 private:
  struct Frame {
    int left = 0;
    int top = 0;
  };
  Frame FrameSize() const;
  void MoveOuterTo(int left, int top);
  void ApplyCursor();

  SDL_Window* window_ = nullptr;
  SDL_Point windowedSize_{};  // the client size in the window, kept over full screen
  bool sizeToRestore_ = false;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  mutable Frame frame_;  // the last frame size the desktop told
  std::optional<int> wantedLeft_;
  std::optional<int> wantedTop_;
  bool wayland_ = false;     // no place reported or taken, display modes only emulated
  bool checkPlace_ = false;  // the wanted place is checked once the frame is known
  bool shown_ = false;
  bool toolbarShown_ = true;
  Cursor surfaceCursor_ = Cursor::Default;
  bool pointerOverSurface_ = false;
  bool closeRequested_ = false;
  std::optional<SDL_Point> savedPlace_;
  std::function<void()> toolbarListener_;
};

}  // namespace velmira
