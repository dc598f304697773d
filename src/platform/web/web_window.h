#pragma once

// The main window as far as a page has one. The browser places its own window, so the stored
// WinLeft and WinTop are kept as they are: read at start, written back unchanged at close.

#include "platform/window.h"

namespace velmira {

class WebSurface;

class WebWindow final : public MainWindow {
 public:
  explicit WebWindow(WebSurface& surface) : surface_(surface) {}

  int Left() const override { return left_; }
  int Top() const override { return top_; }
  void SetLeft(int left) override { left_ = left; }
  void SetTop(int top) override { top_ = top; }

  bool SavePlacement() override { return true; }
  void RestorePlacement() override {}

  void ShowToolbar(bool /*shown*/) override {}  // the surface knows from its mode
  void SetBorder(bool /*single*/) override {}
  void SetSurfaceCursor(Cursor cursor) override;
  void SetSurfaceBounds(int /*left*/, int /*top*/) override {}

  void ToolbarChanged() override;
  void Close() override { closeRequested_ = true; }
  void RequestClose() { closeRequested_ = true; }

  // The pointer is over the surface (or the toolbar strip, which keeps the arrow).
  void PointerOverSurface(bool over);
  bool TakeCloseRequest() {
    const bool asked = closeRequested_;
    closeRequested_ = false;
    return asked;
  }

 private:
  void ShowCursor();

  WebSurface& surface_;
  int left_ = 0;
  int top_ = 0;
  Cursor cursor_ = Cursor::Default;
  bool overSurface_ = false;
  bool closeRequested_ = false;
};

}  // namespace velmira
