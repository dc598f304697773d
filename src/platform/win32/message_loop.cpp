#include "platform/win32/message_loop.h"

#include <algorithm>

#include "game/main_form.h"
#include "platform/shared/surface_placement.h"
#include "platform/win32/dib_surface.h"
#include "platform/win32/loop_sound.h"
#include "platform/win32/win32_input.h"
#include "platform/win32/win32_timer.h"
#include "platform/win32/win32_window.h"

// After the game's headers: windows.h defines the VK_ names they declare, as macros.
#include <windows.h>
#include <mmsystem.h>
#include <windowsx.h>

namespace velmira {

namespace {

// How often the toolbar hears that the pointer rests on it, so its hint can appear.
constexpr std::uint64_t ToolbarRestStep = 100;

bool Held(int key) { return (GetKeyState(key) & 0x8000) != 0; }

}  // namespace

std::uint64_t NowMs() {
  static const LONGLONG frequency = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
  }();
  LARGE_INTEGER count;
  QueryPerformanceCounter(&count);
  return static_cast<std::uint64_t>(count.QuadPart / frequency * 1000 +
                                    count.QuadPart % frequency * 1000 / frequency);
}

MessageLoop::MessageLoop(TMainForm& form, const Win32Platform& platform)
    : form_(form), win_(platform) {
  win_.window.SetHandler([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    return Handle(message, wParam, lParam, result);
  });
  // Deadlines 50 ms apart need waits finer than the system's default 15.6 ms clock.
  timeBeginPeriod(1);
}

MessageLoop::~MessageLoop() {
  timeEndPeriod(1);
  win_.window.SetHandler({});
}

void MessageLoop::Run() {
  while (running_) {
    PostponeQuietTicks();
    HANDLE sound = win_.sound.Event();
    const DWORD handles = sound ? 1 : 0;
    MsgWaitForMultipleObjectsEx(handles, &sound, WaitTime(NowMs()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    // Postponed ticks come before whatever woke the loop: they fell due before it arrived.
    RunPostponedTicks(NowMs());
    if (!running_) break;
    MSG message;
    while (running_ && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) {
        win_.window.RequestClose();
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
      CloseWhenAsked();
    }
    if (!running_) break;
    const std::uint64_t now = NowMs();
    RestOnToolbar(now);
    TickWhenDue(now);
    win_.sound.Serve(NowMs());
  }
}

unsigned long MessageLoop::WaitTime(std::uint64_t now) const {
  std::uint64_t wait = INFINITE;
  if (win_.timer.Enabled() && focused_) wait = win_.timer.Schedule().TimeLeft(now);
  if (overToolbar_) wait = std::min(wait, ToolbarRestStep);
  if (const auto rest = win_.sound.ServeTime()) wait = std::min<std::uint64_t>(wait, *rest > now ? *rest - now : 0);
  return static_cast<DWORD>(std::min<std::uint64_t>(wait, INFINITE));
}

// Goal: processor in play under Wine at most 1.0 x the floor.
void MessageLoop::PostponeQuietTicks() {
  // The wait wakes for every message, keys among them; a joystick is read by the ticks
  // themselves, so with one the loop wakes for each.
  const bool postpone = win_.timer.Enabled() && focused_ && !win_.input.ReadsEveryTick();
  win_.timer.Schedule().Postpone(postpone ? form_.QuietTicksAhead() : 0);
}

void MessageLoop::RunPostponedTicks(std::uint64_t now) {
  while (running_ && win_.timer.Enabled() && focused_ && win_.timer.Schedule().TakePostponed(now)) {
    form_.GameTimerTimer();
    CloseWhenAsked();
  }
}

void MessageLoop::TickWhenDue(std::uint64_t now) {
  if (!win_.timer.Enabled() || !focused_ || !win_.timer.Schedule().Due(now)) return;
  win_.timer.Schedule().Take(now);
  form_.GameTimerTimer();
  CloseWhenAsked();
}

void MessageLoop::RestOnToolbar(std::uint64_t now) {
  if (!overToolbar_) return;
  form_.ToolbarIdle(static_cast<int>(now - restSince_));
  restSince_ = now;
}

bool MessageLoop::Handle(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                         std::intptr_t& result) {
  switch (message) {
    case WM_CLOSE:
      win_.window.RequestClose();
      return true;
    case WM_ENDSESSION:
      // Logging off ends the program without a close; the settings are kept all the same.
      if (wParam && running_) {
        running_ = false;
        form_.FormCloseQuery();
      }
      return true;
    case WM_DEVICECHANGE:
      win_.input.DevicesChanged();
      return false;
    case WM_ACTIVATEAPP:
      SetFocus(wParam != 0);
      return false;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC target = BeginPaint(win_.window.Handle(), &paint);
      if (target) win_.surface.Paint(target, paint.rcPaint);
      EndPaint(win_.window.Handle(), &paint);
      return true;
    }
    case WM_ERASEBKGND:
      result = 1;  // every pixel is painted by WM_PAINT
      return true;
    case WM_SIZE:
      // A frame that changed its thickness after the window appeared must not cut the client.
      if (wParam == SIZE_RESTORED && win_.window.ToolbarShown() && win_.surface.InWindow() &&
          !fitting_) {
        fitting_ = true;
        win_.window.FitClient();
        fitting_ = false;
      }
      win_.surface.Resized();
      return false;
    case WM_KEYDOWN:
      OnKeyDown(wParam, lParam, false);
      return true;
    case WM_SYSKEYDOWN:
      OnKeyDown(wParam, lParam, true);
      // Alt+F4 and the other system keys go on to the system; Alt+Enter is the game's.
      return wParam == VK_RETURN;
    case WM_SYSKEYUP:
      // Alt or F10 released alone would open the window menu and take the keys.
      return wParam == VK_MENU || wParam == VK_F10;
    case WM_SYSCHAR:
      // Alt+Space opens the window menu; other Alt letters would only beep.
      return wParam != L' ';
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) return false;
      win_.window.ApplyCursor();
      result = TRUE;
      return true;
    case WM_MOUSEMOVE:
      OnPointerMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return true;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      LeaveToolbar();
      win_.window.PointerOverSurface(false);
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      OnButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return true;
    case WM_LBUTTONUP:
      OnButtonUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return true;
    default:
      return false;
  }
}

void MessageLoop::SetFocus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  win_.input.SetFocused(focused);
  win_.sound.SetAudible(focused);
  if (focused)
    form_.AppActivate();
  else
    form_.AppDeactivate();
}

void MessageLoop::OnKeyDown(std::uintptr_t key, std::intptr_t flags, bool system) {
  const auto code = static_cast<VirtualKey>(key);
  // With a system key Alt is down when bit 29 says so; F10 comes as one without it.
  const bool alt = (system && (flags & (1 << 29)) != 0) || Held(VK_MENU) || code == VK_MENU;
  const TShiftState shift{.Ctrl = Held(VK_CONTROL) || code == VK_CONTROL,
                          .Alt = alt,
                          .Shift = Held(VK_SHIFT) || code == VK_SHIFT};
  form_.FormKeyDown(code, shift);
}

bool MessageLoop::OverStrip(int y) const { return y < win_.surface.StripHeight(); }

void MessageLoop::LeaveToolbar() {
  if (!overToolbar_) return;
  overToolbar_ = false;
  form_.ToolbarMouseLeave();
}

// Goal: processor in play under Wine at most 1.0 x the floor (Wine looks for the pointer every
// 400 ms while a leave is tracked). Only the strip has to hear that the pointer left: over the
// surface, the next move into the window sets the cursor afresh.
void MessageLoop::TrackLeave(bool track) {
  if (track == trackingLeave_) return;
  const DWORD flags = track ? TME_LEAVE : TME_LEAVE | TME_CANCEL;
  TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), flags, win_.window.Handle(), 0};
  if (TrackMouseEvent(&request)) trackingLeave_ = track;
}

void MessageLoop::OnPointerMoved(int x, int y) {
  TrackLeave(OverStrip(y));
  if (OverStrip(y)) {
    if (!overToolbar_) restSince_ = NowMs();
    overToolbar_ = true;
    win_.window.PointerOverSurface(false);
    form_.ToolbarMouseMove(x, y);
    return;
  }
  LeaveToolbar();
  const auto point = ToSurface(win_.surface.Placement(), x, y);
  // In full screen the pointer is hidden on the margins around the surface too.
  win_.window.PointerOverSurface(point.has_value() || win_.surface.StripHeight() == 0);
  if (point) form_.DXDrawMouseMove(point->x, point->y);
}

void MessageLoop::OnButtonDown(int x, int y) {
  if (OverStrip(y)) {
    toolbarPressed_ = true;
    SetCapture(win_.window.Handle());
    form_.ToolbarMouseDown(x, y);
    return;
  }
  if (const auto point = ToSurface(win_.surface.Placement(), x, y))
    form_.DXDrawMouseDown(point->x, point->y);
}

void MessageLoop::OnButtonUp(int x, int y) {
  if (!toolbarPressed_) return;
  toolbarPressed_ = false;
  ReleaseCapture();
  form_.ToolbarMouseUp(x, y);
}

void MessageLoop::CloseWhenAsked() {
  if (running_ && win_.window.TakeCloseRequest() && form_.FormCloseQuery()) running_ = false;
}

}  // namespace velmira
