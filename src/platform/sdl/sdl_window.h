#pragma once

// The main window (MainForm) on SDL: its place on the desktop as the outer frame's corner,
// its size (the desktop's scale at first, then the player's), full screen, the pointer over
// the surface, and the close request.

#include <SDL.h>

#include <memory>
#include <optional>
#include <vector>

#include "platform/sdl/wayland_picture.h"
#include "platform/shared/window_place.h"

namespace velmira {

class SdlMainWindow final : public DesktopWindow {
 public:
  // Makes the hidden window, clientWidth x clientHeight at the desktop's scale and no larger
  // than the display's work area; throws std::runtime_error with SDL's reason when it cannot.
  SdlMainWindow(const char* caption, int clientWidth, int clientHeight);
  ~SdlMainWindow() override;
  SdlMainWindow(const SdlMainWindow&) = delete;
  SdlMainWindow& operator=(const SdlMainWindow&) = delete;

  SDL_Window* Handle() const { return window_; }
  Uint32 Id() const { return SDL_GetWindowID(window_); }
  bool OnWayland() const { return wayland_; }
  // The window's objects on the compositor's connection; none off Wayland.
  WaylandLink* Wayland() const { return link_.get(); }
  // Shows the window at the position given by SetLeft/SetTop, moved onto the nearest display
  // when it lies on none, or where the desktop puts it.
  void Show();
  // The window moved; from the first move on the frame's size is known.
  void Moved();
  // The window's size or state changed: the player's own size follows it.
  void Resized();

  bool SavePlacement() override;
  void RestorePlacement() override;
  void SetBorder(bool single) override;
  void SetSurfaceCursor(Cursor cursor) override;

  bool FullScreen() const;
  // Takes the display at 800 x 600, or covers it at its own size where it will not switch;
  // false, said on stderr, when the display refuses both.
  bool EnterFullScreen();
  void LeaveFullScreen();
  // Gives the window back the player's own size, where it is neither maximised nor in full
  // screen and has another.
  void RestoreWindowedSize();
  // Where the pointer is decides which pointer shows.
  void PointerOverSurface(bool over);
  void RequestClose() { Close(); }

 private:
  struct Frame {
    int left = 0;
    int top = 0;
  };
  Frame FrameSize() const;
  std::optional<DesktopPoint> ReportedCorner() const override;
  ClientSize FrameNow() const override;
  std::vector<DesktopDisplay> DisplaysNow() const override;
  void MoveOuterTo(int left, int top) override;
  void AskClient(ClientSize client) override;
  void ApplyCursor();

  SDL_Window* window_ = nullptr;
  std::unique_ptr<WaylandLink> link_;
  SDL_Cursor* arrow_ = nullptr;
  SDL_Cursor* hand_ = nullptr;
  mutable Frame frame_;      // the last frame size the desktop told
  bool wayland_ = false;     // no place reported or taken, display modes only emulated
  bool checkPlace_ = false;  // the wanted place is checked once the frame is known
  Cursor surfaceCursor_ = Cursor::Default;
  bool pointerOverSurface_ = false;
  std::optional<SDL_Point> savedPlace_;
};

}  // namespace velmira
