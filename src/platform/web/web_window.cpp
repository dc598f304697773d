/*
 * Combines the game's cursor choice with the pointer's place into one number for the page, and
 * hands toolbar changes to the surface.
 */
#include "platform/web/web_window.h"

#include "platform/web/browser.h"
#include "platform/web/web_surface.h"

namespace velmira {

void WebWindow::SetSurfaceCursor(Cursor cursor) {
  if (cursor == cursor_) return;
  cursor_ = cursor;
  ShowCursor();
}

void WebWindow::PointerOverSurface(bool over) {
  if (over == overSurface_) return;
  overSurface_ = over;
  ShowCursor();
}

void WebWindow::ShowCursor() {
  // Off the surface the number stays 0, even while cursor_ is None.
  int kind = 0;
  if (overSurface_ && cursor_ == Cursor::HandPoint) kind = 1;
  if (overSurface_ && cursor_ == Cursor::None) kind = 2;
  velmira_web_cursor(kind);
}

void WebWindow::ToolbarChanged() {
  surface_.ToolbarChanged();
}

}  // namespace velmira
