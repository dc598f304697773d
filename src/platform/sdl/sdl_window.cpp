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

}  // namespace

SdlMainWindow::SdlMainWindow(const char* caption, int clientWidth, int clientHeight)
    : DesktopWindow({clientWidth, clientHeight}, SmallestClient({clientWidth, clientHeight})) {
  // Wayland tells a program neither where its window is nor lets it say where it goes.
  const char* driver = SDL_GetCurrentVideoDriver();
  wayland_ = driver && std::string_view(driver) == "wayland";
  // High-DPI: the window's pixels are the output's, not the compositor's blurred enlargement
  // of a buffer at its logical size. Where the compositor tells fractional scales the game
  // shows its buffers through a viewport of its own, and SDL, which would make another for a
  // high-DPI window there, is not told.
  const auto make = [&](bool highDpi) {
    return SDL_CreateWindow(
        caption, SDL_WINDOWPOS_UNDEFINED, SDL_WINDOWPOS_UNDEFINED, clientWidth, clientHeight,
        SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE | (highDpi ? SDL_WINDOW_ALLOW_HIGHDPI : 0));
  };
  window_ = make(!wayland_);
  if (!window_) throw std::runtime_error(SDL_GetError());
  if (wayland_) {
    link_ = WaylandLink::Create(window_);
    if (!link_ || !link_->Fractional()) {
      SDL_DestroyWindow(window_);
      window_ = make(true);
      if (!window_) throw std::runtime_error(SDL_GetError());
    }
    if (link_) link_->Follow(window_);
  }
  const ClientSize smallest = SmallestClient({clientWidth, clientHeight});
  SDL_SetWindowMinimumSize(window_, smallest.width, smallest.height);
  // The work area less a title bar, since the frame is not known yet.
  SDL_Rect work{0, 0, clientWidth, clientHeight};
  const int display = std::max(0, SDL_GetWindowDisplayIndex(window_));
  if (SDL_GetDisplayUsableBounds(display, &work) != 0) work = {0, 0, 1 << 14, 1 << 14};
  const PixelRect size = OpeningClientSize(SdlDesktopScale(window_), work.w, work.h - TitleBarGuess,
                                           clientHeight - SurfaceHeight);
  place_ = WindowPlace({size.width, size.height}, smallest);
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
  link_.reset();  // its viewport is the surface's
  SDL_DestroyWindow(window_);
}

SdlMainWindow::Frame SdlMainWindow::FrameSize() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!FullScreen() && SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) == 0)
    frame_ = Frame{left, top};
  return frame_;
}

// The stored size is given on the display of the stored place, not on the one the hidden
// window happened to be made on.
void SdlMainWindow::Show() {
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  // Before the window is mapped the desktop places its frame at the point given.
  checkPlace_ = OpenAtWantedPlace({x, y}).corner.has_value() && !wayland_;
  SDL_ShowWindow(window_);
}

std::vector<DesktopDisplay> SdlMainWindow::DisplaysNow() const {
  std::vector<DesktopDisplay> displays;
  for (int display = 0; display < SDL_GetNumVideoDisplays(); ++display) {
    SDL_Rect bounds;
    SDL_Rect work;
    if (SDL_GetDisplayBounds(display, &bounds) != 0) continue;
    if (SDL_GetDisplayUsableBounds(display, &work) != 0) work = bounds;
    displays.push_back(
        {{bounds.x, bounds.y, bounds.w, bounds.h}, {work.x, work.y, work.w, work.h}});
  }
  return displays;
}

// Until the desktop tells the frame, a title bar of about 30.
ClientSize SdlMainWindow::FrameNow() const {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0 || top <= 0)
    return {0, TitleBarGuess};
  return {left + right, top + bottom};
}

void SdlMainWindow::AskClient(ClientSize client) {
  int width = 0, height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width != client.width || height != client.height)
    SDL_SetWindowSize(window_, client.width, client.height);
}

void SdlMainWindow::Moved() {
  int top = 0, left = 0, bottom = 0, right = 0;
  if (!checkPlace_ || SDL_GetWindowBordersSize(window_, &top, &left, &bottom, &right) != 0) return;
  checkPlace_ = false;
  // Some desktops place the inside of the window at the point given; put the frame there.
  const DesktopPoint wanted = place_.Corner(std::nullopt).value_or(DesktopPoint{});
  if (Left() != wanted.x || Top() != wanted.y) MoveOuterTo(wanted.x, wanted.y);
}

void SdlMainWindow::Resized() {
  const Uint32 flags = SDL_GetWindowFlags(window_);
  const WindowShape shape = (flags & SDL_WINDOW_FULLSCREEN) != 0  ? WindowShape::FullScreen
                            : (flags & SDL_WINDOW_MINIMIZED) != 0 ? WindowShape::Minimised
                            : (flags & SDL_WINDOW_MAXIMIZED) != 0 ? WindowShape::Maximised
                                                                  : WindowShape::Normal;
  ClientSize client;
  SDL_GetWindowSize(window_, &client.width, &client.height);
  place_.Reported(client, shape);
}

// Where the system reports no place, the stored one is kept as it was.
std::optional<DesktopPoint> SdlMainWindow::ReportedCorner() const {
  if (wayland_) return std::nullopt;
  int x = 0, y = 0;
  SDL_GetWindowPosition(window_, &x, &y);
  const Frame frame = FrameSize();
  return DesktopPoint{x - frame.left, y - frame.top};
}

void SdlMainWindow::MoveOuterTo(int left, int top) {
  if (wayland_) return;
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

bool SdlMainWindow::FullScreen() const {
  return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
}

bool SdlMainWindow::EnterFullScreen() {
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
  if ((SDL_GetWindowFlags(window_) & (SDL_WINDOW_MAXIMIZED | SDL_WINDOW_FULLSCREEN)) != 0) return;
  const ClientSize own = place_.Own();
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_, &width, &height);
  if (width != own.width || height != own.height) SDL_SetWindowSize(window_, own.width, own.height);
}

void SdlMainWindow::LeaveFullScreen() {
  if (FullScreen() && SDL_SetWindowFullscreen(window_, 0) != 0)
    std::cerr << "velmira: cannot leave full screen: " << SDL_GetError() << '\n';
}

}  // namespace velmira
