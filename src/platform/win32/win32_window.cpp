#include "platform/win32/win32_window.h"

#include <algorithm>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/pixels.h"
#include "platform/shared/picture_fit.h"
#include "platform/shared/window_place.h"
#include "platform/win32/win32_text.h"

namespace velmira {

namespace {

constexpr int IconResource = 1;

DesktopRect RectOf(const RECT& r) {
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

BOOL CALLBACK AddMonitor(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(monitor, &info))
    reinterpret_cast<std::vector<DesktopDisplay>*>(list)->push_back(
        {RectOf(info.rcMonitor), RectOf(info.rcWork)});
  return TRUE;
}

// The outer frame as it is when neither minimised nor maximised, in screen coordinates: where
// the window comes back to, and what is kept for the next start. The placement gives it in
// workspace coordinates, which start at the corner of the monitor's work area (beside a
// taskbar on the left or top).
RECT NormalOuterRect(HWND window) {
  RECT rect{};
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window, &placement)) {
    GetWindowRect(window, &rect);
    return rect;
  }
  rect = placement.rcNormalPosition;
  if (GetWindowLongPtrW(window, GWL_EXSTYLE) & WS_EX_TOOLWINDOW) return rect;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (GetMonitorInfoW(MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &info))
    OffsetRect(&rect, info.rcWork.left - info.rcMonitor.left, info.rcWork.top - info.rcMonitor.top);
  return rect;
}

SIZE OuterSize(DWORD style, SIZE client) {
  RECT rect{0, 0, client.cx, client.cy};
  AdjustWindowRectEx(&rect, style, FALSE, 0);
  return {rect.right - rect.left, rect.bottom - rect.top};
}

// The client area the window opens with: the picture at the desktop's scale (its dots per
// inch over 96), or the largest the fit rule gives inside the work area less the frame.
ClientSize OpeningClient(DWORD style) {
  HDC screen = GetDC(nullptr);
  const int dpi = screen ? GetDeviceCaps(screen, LOGPIXELSX) : 96;
  if (screen) ReleaseDC(nullptr, screen);
  RECT work{0, 0, 1 << 14, 1 << 14};
  SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
  const SIZE frame = OuterSize(style, {0, 0});
  const PixelRect client =
      OpeningClientSize(dpi > 0 ? dpi / 96.0 : 1, work.right - work.left - frame.cx,
                        work.bottom - work.top - frame.cy, ToolbarHeight);
  return {client.width, client.height};
}

}  // namespace

Win32MainWindow::Win32MainWindow(HINSTANCE instance)
    : DesktopWindow(OpeningClient(kWindowStyle),
                    SmallestClient({SurfaceWidth, ToolbarHeight + SurfaceHeight})) {
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // Goal: processor in play under Wine at most 1.0 x the floor. A device context of its own
  // is not set up afresh for each present, as one from the common cache is.
  windowClass.style = CS_DBLCLKS | CS_OWNDC;
  windowClass.lpfnWndProc = &Win32MainWindow::Procedure;
  windowClass.hInstance = instance;
  windowClass.hIcon = LoadIconW(instance, MAKEINTRESOURCEW(IconResource));
  windowClass.hIconSm = windowClass.hIcon;
  windowClass.hbrBackground = static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH));
  windowClass.lpszClassName = kWindowClassName;
  // A window made again in the same process (the tests do) finds its class there already.
  if (!RegisterClassExW(&windowClass) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
    throw std::runtime_error(SystemMessage(GetLastError()));
  arrow_ = LoadCursorW(nullptr, IDC_ARROW);
  hand_ = LoadCursorW(nullptr, IDC_HAND);
  const ClientSize opening = place_.Own();
  const SIZE outer = OuterSize(kWindowStyle, {opening.width, opening.height});
  window_ = CreateWindowExW(0, kWindowClassName, L"Velmira", kWindowStyle, CW_USEDEFAULT,
                            CW_USEDEFAULT, outer.cx, outer.cy, nullptr, nullptr, instance, this);
  if (!window_) throw std::runtime_error(SystemMessage(GetLastError()));
}

Win32MainWindow::~Win32MainWindow() {
  ReleaseDisplay();
  if (window_) DestroyWindow(window_);
}

LRESULT CALLBACK Win32MainWindow::Procedure(HWND window, UINT message, WPARAM wParam,
                                            LPARAM lParam) {
  if (message == WM_NCCREATE) {
    const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lParam);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(create->lpCreateParams));
    // Sizes are told, and asked about, before CreateWindowExW returns the handle.
    static_cast<Win32MainWindow*>(create->lpCreateParams)->window_ = window;
  }
  auto* self = reinterpret_cast<Win32MainWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (message == WM_ENTERSIZEMOVE && self) self->place_.PlayerSizes();
  if (message == WM_SIZE && self) {
    const WindowShape shape = wParam == SIZE_MAXIMIZED   ? WindowShape::Maximised
                              : wParam == SIZE_MINIMIZED ? WindowShape::Minimised
                                                         : WindowShape::Normal;
    self->place_.Reported({LOWORD(lParam), HIWORD(lParam)}, shape);
  }
  if (message == WM_GETMINMAXINFO && self) {
    // As small as the toolbar's buttons still show apart, and no smaller.
    const ClientSize smallest = self->place_.Smallest();
    const ClientSize frame = self->FrameNow();
    auto* limits = reinterpret_cast<MINMAXINFO*>(lParam);
    limits->ptMinTrackSize = {smallest.width + frame.width, smallest.height + frame.height};
    return 0;
  }
  if (message == WM_DPICHANGED) {
    // Moved to a monitor of another scale: the size the system proposes keeps the picture's
    // size on the desk.
    const auto* proposed = reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(window, nullptr, proposed->left, proposed->top, proposed->right - proposed->left,
                 proposed->bottom - proposed->top, SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  LRESULT result = 0;
  if (self && self->handler_ && self->handler_(message, wParam, lParam, result)) return result;
  if (message == WM_NCDESTROY && self) self->window_ = nullptr;
  return DefWindowProcW(window, message, wParam, lParam);
}

void Win32MainWindow::Show() {
  RECT rect{};
  GetWindowRect(window_, &rect);
  OpenAtWantedPlace({rect.left, rect.top});
  ShowWindow(window_, SW_SHOW);
  FitClient();
  UpdateWindow(window_);
}

std::optional<DesktopPoint> Win32MainWindow::ReportedCorner() const {
  const RECT rect = PlacedRect();
  return DesktopPoint{rect.left, rect.top};
}

std::vector<DesktopDisplay> Win32MainWindow::DisplaysNow() const {
  std::vector<DesktopDisplay> displays;
  EnumDisplayMonitors(nullptr, nullptr, &AddMonitor, reinterpret_cast<LPARAM>(&displays));
  return displays;
}

// Minimised, the window stands far off the screen (-32000); maximised, its frame lies beyond
// the screen's edges. Neither is a place to open at next time.
RECT Win32MainWindow::PlacedRect() const {
  if (IsIconic(window_) || IsZoomed(window_)) return NormalOuterRect(window_);
  RECT rect{};
  GetWindowRect(window_, &rect);
  return rect;
}

// The frame as the window has it now, in its monitor's scale; minimised, as the system
// measures it for the style.
ClientSize Win32MainWindow::FrameNow() const {
  RECT outer{};
  RECT client{};
  if (!IsIconic(window_) && GetWindowRect(window_, &outer) && GetClientRect(window_, &client))
    return {(outer.right - outer.left) - client.right, (outer.bottom - outer.top) - client.bottom};
  const SIZE frame = OuterSize(static_cast<DWORD>(GetWindowLongPtrW(window_, GWL_STYLE)), {0, 0});
  return {frame.cx, frame.cy};
}

void Win32MainWindow::AskClient(ClientSize client) {
  const ClientSize frame = FrameNow();
  SetWindowPos(window_, nullptr, 0, 0, client.width + frame.width, client.height + frame.height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::MoveOuterTo(int left, int top) {
  SetWindowPos(window_, nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The placement and the player's size come back after full screen; what the system tells of
// the borderless window meanwhile is not the player's size.
bool Win32MainWindow::SavePlacement() {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof placement;
  if (!GetWindowPlacement(window_, &placement)) {
    saved_.reset();
    return false;
  }
  saved_ = placement;
  place_.FullScreenBegins();
  return true;
}

void Win32MainWindow::RestorePlacement() {
  if (saved_) SetWindowPlacement(window_, &*saved_);
  saved_.reset();
  place_.FullScreenEnds();
}

void Win32MainWindow::SetBorder(bool single) {
  const LONG_PTR visible = GetWindowLongPtrW(window_, GWL_STYLE) & WS_VISIBLE;
  SetWindowLongPtrW(window_, GWL_STYLE, (single ? kWindowStyle : WS_POPUP) | visible);
  SetWindowPos(window_, nullptr, 0, 0, 0, 0,
               SWP_FRAMECHANGED | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::FitClient() {
  if (IsZoomed(window_) || IsIconic(window_)) return;  // maximised, the surface keeps its corner
  // The frame may be thicker than the system's measure says (a window manager under Wine
  // draws its own), so the client area is measured and the frame grown by what it lacks.
  RECT client{};
  RECT outer{};
  GetClientRect(window_, &client);
  GetWindowRect(window_, &outer);
  const std::optional<ClientSize> lacking = place_.Shortfall({client.right, client.bottom});
  if (!lacking) return;
  SetWindowPos(window_, nullptr, 0, 0, outer.right - outer.left + lacking->width,
               outer.bottom - outer.top + lacking->height,
               SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Win32MainWindow::EnterFullScreen() {
  HMONITOR monitor = MonitorFromWindow(window_, MONITOR_DEFAULTTOPRIMARY);
  MONITORINFOEXW info{};
  info.cbSize = sizeof info;
  GetMonitorInfoW(monitor, &info);
  if (!modeChanged_) {
    DEVMODEW mode{};
    mode.dmSize = sizeof mode;
    mode.dmPelsWidth = SurfaceWidth;
    mode.dmPelsHeight = SurfaceHeight;
    mode.dmBitsPerPel = 16;
    mode.dmFields = DM_PELSWIDTH | DM_PELSHEIGHT | DM_BITSPERPEL;
    modeChanged_ = ChangeDisplaySettingsExW(info.szDevice, &mode, nullptr, CDS_FULLSCREEN,
                                            nullptr) == DISP_CHANGE_SUCCESSFUL;
    if (modeChanged_) {
      displayName_ = info.szDevice;
      GetMonitorInfoW(monitor, &info);  // the monitor's rectangle in its new mode
    }
  }
  // Where the display has no 800 x 600 mode the window covers it as it is, and the surface
  // is shown centred and enlarged.
  const RECT& r = info.rcMonitor;
  SetWindowPos(window_, HWND_TOP, r.left, r.top, r.right - r.left, r.bottom - r.top,
               SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void Win32MainWindow::ReleaseDisplay() {
  if (!modeChanged_) return;
  modeChanged_ = false;
  if (ChangeDisplaySettingsExW(displayName_.c_str(), nullptr, nullptr, 0, nullptr) !=
      DISP_CHANGE_SUCCESSFUL)
    std::cerr << "velmira: cannot give the display its own mode back\n";
}

void Win32MainWindow::SetSurfaceCursor(Cursor cursor) {
  surfaceCursor_ = cursor;
  POINT point{};
  // Applied at once only when the pointer is over the window; otherwise on its next move.
  if (GetCursorPos(&point) && WindowFromPoint(point) == window_) ApplyCursor();
}

void Win32MainWindow::PointerOverSurface(bool over) {
  if (over == pointerOverSurface_) return;
  pointerOverSurface_ = over;
  ApplyCursor();
}

void Win32MainWindow::ApplyCursor() const {
  const Cursor shown = pointerOverSurface_ ? surfaceCursor_ : Cursor::Default;
  SetCursor(shown == Cursor::None ? nullptr : shown == Cursor::HandPoint ? hand_ : arrow_);
}

void Win32MainWindow::RequestClose() {
  closeRequested_ = true;
  PostMessageW(window_, WM_NULL, 0, 0);
}

}  // namespace velmira
