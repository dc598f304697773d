#pragma once

namespace velmira {

enum class Cursor { Default = 0, HandPoint = -21, None = -1 };

// The main window as the game uses it: its outer position, the toolbar strip, the border,
// the pointer over the surface, and the placement kept across a full-screen switch.
class MainWindow {
 public:
  virtual ~MainWindow() = default;

  // Outer frame's top-left corner in screen pixels.
  virtual int Left() const = 0;
  virtual int Top() const = 0;
  virtual void SetLeft(int left) = 0;
  virtual void SetTop(int top) = 0;
  // False where the system tells no place and none was given (a first start on Wayland):
  // there is no place to keep.
  virtual bool HasPlace() const { return true; }

  // The client area's size where the player sizes the window; 0 where the window has no
  // size of its own to keep (a page).
  virtual int ClientWidth() const { return 0; }
  virtual int ClientHeight() const { return 0; }
  virtual void SetClientSize(int width, int height) {
    static_cast<void>(width);
    static_cast<void>(height);
  }

  // Remembers position and size; false when the placement could not be read.
  virtual bool SavePlacement() = 0;
  virtual void RestorePlacement() = 0;

  virtual void ShowToolbar(bool shown) = 0;
  virtual void SetBorder(bool single) = 0;
  virtual void SetSurfaceCursor(Cursor cursor) = 0;
  virtual void SetSurfaceBounds(int left, int top) = 0;

  // The toolbar's picture changed and must be shown again.
  virtual void ToolbarChanged() = 0;

  // Closes the window; the loop ends after the close handling ran.
  virtual void Close() = 0;
};

}  // namespace velmira
