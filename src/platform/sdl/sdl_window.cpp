#include "platform/sdl/sdl_window.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string_view>
#include <vector>

#include "platform/pixels.h"
#include "platform/sdl/sdl_desktop_scale.h"
#include "platform/shared/picture_fit.h"
#include "platform/shared/window_place.h"

namespace velmira {

namespace {

// The frame's height before the desktop has told it: a title bar of about 30.
constexpr int TitleBarGuess = 30;

std::vector<DesktopRect> Displays() {
  std::vector<DesktopRect> displays;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    if (SDL_GetDisplayBounds(display, &bounds) == 0)
      displays.push_back({bounds.x, bounds.y, bounds.w, bounds.h});
  }
  return displays;
}

// The smallest window still shows the toolbar's buttons apart.
constexpr int SmallestClientWidth = 320;

}  // namespace

SdlMainWindow::SdlMainWindow(const char* caption, int clientWidth, int clientHeight) {
  // High-DPI: on Wayland the window's pixels are the output's, not the compositor's blurred
  // enlargement of a buffer at its logical size.
  window_ = SDL_CreateWindow(caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientWidth,
                             clientHeight,
                             SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!window_) throw std::runtime_error(SDL_GetError());
  // Wayland tells a program neither where its window is nor lets it say where it goes.
  wayland_ = std::string_view(SDL_GetCurrentVideoDriver()) == "wayland";
  SDL_SetWindowMinimumSize(window_, SmallestClientWidth,
                           SmallestClientWidth * clientHeight / clientWidth);
  // The work area less a title bar, since the frame is not known yet.
  SDL_Rect work{0, 0, clientWidth, clientHeight};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &work) != 0) work = {0, 0, 1 << 14, 1 << 14};
  const PixelRect size = OpeningClientSize(SdlDesktopScale(window_), work.w, work.h - TitleBarGuess,
                                           clientHeight - SurfaceHeight);
  windowedSize_ = {size.width, size.height};
  SDL_SetWindowSize(window_, size.width, size.height);
  // The window was centred at the size it was made with; enlarged from its corner it would
  // reach past the bottom of the screen (1200 x 944 on a 1920 x 1080 desktop at 150 %).
  SDL_SetWindowPosition(window_, work.x + (work.w - size.width) / 2,
                        work.y + std::max(0, work.h - TitleBarGuess - size.height) / 2);
  arrow_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_ARROW);
  hand_ = SDL_CreateSystemCursor(SDL_SYSTEM_CURSOR_HAND);
}

SdlMainWindow::~SdlMainWindow() {
  if (arrow_) SDL_FreeCursor(arrow_);
  if (hand_) SDL_FreeCursor(hand_);
  SDL_DestroyWindow(window_);
}

SdlMainWindow::Frame SdlMainWindow::FrameSize() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!FullScreen() && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0)
    frame_ = Frame{left, top};
  return frame_;
}

void SdlMainWindow::Show() {
  if (!wayland_ && (wantedLeft_ || wantedTop_)) {
    int x = 0, y = 0;
    SDL_GetWindowPosition(window_, &x, &y);
    const DesktopPoint place =
        PlaceOnDisplays(wantedLeft_.value_or(x), wantedTop_.value_or(y), windowedSize_.x,
                        windowedSize_.y + TitleBarGuess, Displays());
    wantedLeft_ = place.x;
    wantedTop_ = place.y;
    // Before the window is mapped the desktop places its frame at the point given.
    SDL_SetWindowPosition(window_, place.x, place.y);
    checkPlace_ = true;
  }
  SDL_ShowWindow(window_);
  shown_ = true;
}

void SdlMainWindow::Moved() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!checkPlace_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  checkPlace_ = false;
  // Some desktops place the inside of the window at the point given; put the frame there.
  if (Left() != *wantedLeft_ || Top() != *wantedTop_) MoveOuterTo(*wantedLeft_, *wantedTop_);
}

// Where the system reports no place, the stored one is kept as it was.
int SdlMainWindow::Left() const {
  if ((!shown_ || wayland_) && wantedLeft_) return *wantedLeft_;
  int x = 0;
  SDL_GetWindowPosition(window_, &x, nullptr);
  return x - FrameSize().left;
}

int SdlMainWindow::Top() const {
  if ((!shown_ || wayland_) && wantedTop_) return *wantedTop_;
  int y = 0;
  SDL_GetWindowPosition(window_, nullptr, &y);
  return y - FrameSize().top;
}

void SdlMainWindow::SetLeft(int left) {
  wantedLeft_ = left;
  if (shown_) MoveOuterTo(left, Top());
}

void SdlMainWindow::SetTop(int top) {
  wantedTop_ = top;
  if (shown_) MoveOuterTo(Left(), top);
}

// Maximised or in full screen, the window's own size is the one it comes back to.
int SdlMainWindow::ClientWidth() const {
  if (FullScreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0)
    return windowedSize_.x;
  int width = 0;
  SDL_GetWindowSize(window_, &width, nullptr);
  return width;
}

int SdlMainWindow::ClientHeight() const {
  if (FullScreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0)
    return windowedSize_.y;
  int height = 0;
  SDL_GetWindowSize(window_, nullptr, &height);
  return height;
}

void SdlMainWindow::SetClientSize(int width, int height) {
  // A size stored on a larger display shrinks to this one's work area.
  int smallestWidth = 0;
  int smallestHeight = 0;
  SDL_GetWindowMinimumSize(window_, &smallestWidth, &smallestHeight);
  SDL_Rect work{0, 0, width, height + TitleBarGuess};
  SDL_GetDisplayUsableBounds(std::max(0, SDL_GetWindowDisplayIndex(window_)), &work);
  windowedSize_ = {
      std::clamp(width, smallestWidth, std::max(smallestWidth, work.w)),
      std::clamp(height, smallestHeight, std::max(smallestHeight, work.h - TitleBarGuess))};
  SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

void SdlMainWindow::MoveOuterTo(int left, int top) {
  const Frame frame = FrameSize();
  SDL_SetWindowPosition(window_, left + frame.left, top + frame.top);
}

bool SdlMainWindow::SavePlacement() {
  SDL_Point place;
  SDL_GetWindowPosition(window_, &place.x, &place.y);
  savedPlace_ = place;
  return true;
}

void SdlMainWindow::RestorePlacement() {
  if (!savedPlace_) return;
  SDL_SetWindowPosition(window_, savedPlace_->x, savedPlace_->y);
  savedPlace_.reset();
}

void SdlMainWindow::SetBorder(bool single) {
  // Full screen has no border; getting the border back is leaving full screen.
  if (!single) return;
  LeaveFullScreen();
  SDL_SetWindowBordered(window_, SDL_TRUE);
}

void SdlMainWindow::SetSurfaceCursor(Cursor cursor) {
  surfaceCursor_ = cursor;
  ApplyCursor();
}

void SdlMainWindow::PointerOverSurface(bool over) {
  pointerOverSurface_ = over;
  ApplyCursor();
}

void SdlMainWindow::ApplyCursor() {
  const Cursor shown = pointerOverSurface_ ? surfaceCursor_ : Cursor::Default;
  if (shown == Cursor::None) {
    SDL_ShowCursor(SDL_DISABLE);
    return;
  }
  SDL_Cursor* wanted = shown == Cursor::HandPoint ? hand_ : arrow_;
  if (wanted && SDL_GetCursor() != wanted) SDL_SetCursor(wanted);
  if (SDL_ShowCursor(SDL_QUERY) != SDL_ENABLE) SDL_ShowCursor(SDL_ENABLE);
}

void SdlMainWindow::ToolbarChanged() {
  if (toolbarListener_) toolbarListener_();
}

bool SdlMainWindow::FullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlMainWindow::EnterFullScreen() {
  if (!FullScreen() && (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) == 0) {
    SDL_GetWindowSize(window_, &windowedSize_.x, &windowedSize_.y);
    sizeToRestore_ = true;
  }
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  SDL_DisplayMode wanted{SDL_PIXELFORMAT_RGB565, SurfaceWidth, SurfaceHeight, 0, nullptr};
  SDL_DisplayMode mode{};
  // Wayland's modes are only emulated, by the compositor's enlarging; covering the output
  // lets the game place and enlarge its picture itself.
  if (!wayland_ && SDL_GetClosestDisplayMode(display, &wanted, &mode) && mode.w == SurfaceWidth &&
      mode.h == SurfaceHeight && SDL_SetWindowDisplayMode(window_, &mode) == 0 &&
      SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN) == 0)
    return true;
  // The display has no 800 x 600 mode: cover it as it is and centre the surface.
  if (SDL_SetWindowFullscreen(window_, SDL_WINDOW_FULLSCREEN_DESKTOP) == 0) return true;
  std::cerr << "velmira: cannot go full screen, staying in the window: " << SDL_GetError() << '\n';
  return false;
}

void SdlMainWindow::RestoreWindowedSize() {
  if (!sizeToRestore_) return;
  sizeToRestore_ = false;
  if ((SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED) != 0) return;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width != windowedSize_.x || height != windowedSize_.y)
    SDL_SetWindowSize(window_, windowedSize_.x, windowedSize_.y);
}

void SdlMainWindow::LeaveFullScreen() {
  if (FullScreen() && SDL_SetWindowFullscreen(window_, 0) != 0)
    std::cerr << "velmira: cannot leave full screen: " << SDL_GetError() << '\n';
}

bool SdlMainWindow::TakeCloseRequest() {
  const bool requested = closeRequested_;
  closeRequested_ = false;
  return requested;
}

}  // namespace velmira
