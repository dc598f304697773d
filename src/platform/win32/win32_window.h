#pragma once

// The main window (MainForm) on Win32: class and caption "Velmira", a client area that opens
// at the monitor's scale and that the player may resize, its place as the outer frame's
// corner, the display mode of full screen, and the pointer over the surface. Messages go to
// the handler the message loop sets.

#include <windows.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/pixels.h"
#include "platform/shared/window_place.h"
#include "platform/window.h"

namespace velmira {

class Win32MainWindow final : public DesktopWindow {
 public:
  using Handler = std::function<bool(UINT message, WPARAM, LPARAM, LRESULT& result)>;

  // Makes the hidden window; throws std::runtime_error with the system's reason when it cannot.
  explicit Win32MainWindow(HINSTANCE instance);
  ~Win32MainWindow() override;
  Win32MainWindow(const Win32MainWindow&) = delete;
  Win32MainWindow& operator=(const Win32MainWindow&) = delete;

  HWND Handle() const { return window_; }
  void SetHandler(Handler handler) { handler_ = std::move(handler); }
  // Shows the window at the position given by SetLeft/SetTop, moved onto the nearest display
  // when it lies on none, or where the system puts it.
  void Show();

  bool SavePlacement() override;
  void RestorePlacement() override;
  void SetBorder(bool single) override;
  void SetSurfaceCursor(Cursor cursor) override;

  // Takes the display at 800 x 600 x 16 with the window covering it, or, where the display
  // refuses that mode, covers the monitor at its own size.
  void EnterFullScreen();
  // Gives the desktop its own display mode back, if it was changed.
  void ReleaseDisplay();
  // Gives the window the client size it was given, or had before full screen, where the
  // frame the desktop drew took some of it; the player's own resizing stands.
  void FitClient();
  bool ModeChanged() const { return modeChanged_; }
  // Which pointer shows depends on where it is.
  void PointerOverSurface(bool over);
  // Sets the pointer for the client area; called on WM_SETCURSOR.
  void ApplyCursor() const;
  // Also wakes the message loop: a WM_CLOSE sent from another program (an installer) is
  // handled inside the wait, and a minimised game has no tick to notice the request.
  void RequestClose();

 private:
  static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  std::optional<DesktopPoint> ReportedCorner() const override;
  ClientSize FrameNow() const override;
  std::vector<DesktopDisplay> DisplaysNow() const override;
  void MoveOuterTo(int left, int top) override;
  // With the frame the window has now, in its monitor's scale.
  void AskClient(ClientSize client) override;
  RECT PlacedRect() const;

  HWND window_ = nullptr;
  HCURSOR arrow_ = nullptr;
  HCURSOR hand_ = nullptr;
  Handler handler_;
  bool modeChanged_ = false;
  std::wstring displayName_;  // the monitor whose mode was changed
  Cursor surfaceCursor_ = Cursor::Default;
  bool pointerOverSurface_ = false;
  std::optional<WINDOWPLACEMENT> saved_;
};

// The window's class, by which another copy of the game and the installer find it.
inline constexpr wchar_t kWindowClassName[] = L"Velmira";

inline constexpr DWORD kWindowStyle = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME |
                                      WS_MINIMIZEBOX | WS_MAXIMIZEBOX | WS_CLIPCHILDREN;

}  // namespace velmira
