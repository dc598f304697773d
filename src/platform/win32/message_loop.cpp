#include "platform/win32/message_loop.h"

#include <algorithm>
#include <utility>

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

// The timer that turns the loop while the system's own move or menu loop runs; its period is
// finer than a tick so the beat keeps.
constexpr UINT_PTR SystemLoopTimer = 1;
constexpr UINT SystemLoopPeriod = 10;

bool Held(int key) {
  return (GetKeyState(key) & 0x8000) != 0;
}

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
    : PlatformHost(platform), core_(form, platform.timer, platform.input, *this) {
  pieces_.window.SetHandler([this](UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    // An exception must not cross the system's frames between here and the loop: it is kept
    // and passed on when the loop has control again, and nothing more is handled until then.
    if (failure_) return false;
    try {
      return Handle(message, wParam, lParam, result);
    } catch (...) {
      failure_ = std::current_exception();
      result = 0;
      return true;
    }
  });
  // Deadlines 50 ms apart need waits finer than the system's default 15.6 ms clock.
  timeBeginPeriod(1);
}

MessageLoop::~MessageLoop() {
  timeEndPeriod(1);
  pieces_.window.SetHandler({});
}

void MessageLoop::Run() {
  core_.Guard([this] { Loop(); });
}

void MessageLoop::PassOnFailure() {
  if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
}

void MessageLoop::Loop() {
  while (core_.Running()) {
    // The wait wakes for every message, keys among them.
    core_.PostponeQuietTicks(true);
    PassOnFailure();
    HANDLE sound = pieces_.sound.Event();
    const DWORD handles = sound ? 1 : 0;
    MsgWaitForMultipleObjectsEx(handles, &sound, WaitTime(NowMs()), QS_ALLINPUT,
                                MWMO_INPUTAVAILABLE);
    core_.RunPostponedTicks();
    PassOnFailure();
    MSG message;
    while (core_.Running() && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      PassOnFailure();
      if (message.message == WM_QUIT) {
        pieces_.window.RequestClose();
        core_.CloseWhenAsked();
        break;
      }
      TranslateMessage(&message);
      DispatchMessageW(&message);
      PassOnFailure();
      core_.CloseWhenAsked();
    }
    PassOnFailure();
    // A message the system sent, not posted, is handled inside PeekMessageW itself.
    core_.CloseWhenAsked();
    Turn();
  }
}

void MessageLoop::Turn() {
  core_.Step();
  PassOnFailure();
  pieces_.sound.Serve(NowMs());
}

void MessageLoop::TurnInSystemLoop() {
  core_.RunPostponedTicks();
  Turn();
}

unsigned long MessageLoop::WaitTime(std::uint64_t now) const {
  std::uint64_t wait = core_.WaitTime().value_or(INFINITE);
  if (const auto rest = pieces_.sound.ServeTime())
    wait = std::min<std::uint64_t>(wait, *rest > now ? *rest - now : 0);
  return static_cast<DWORD>(std::min<std::uint64_t>(wait, INFINITE));
}

bool MessageLoop::Handle(unsigned message, std::uintptr_t wParam, std::intptr_t lParam,
                         std::intptr_t& result) {
  switch (message) {
    case WM_CLOSE:
      pieces_.window.RequestClose();
      return true;
    case WM_ENDSESSION:
      // Logging off ends the program without a close; the settings are kept all the same.
      if (wParam) core_.EndSession();
      return true;
    case WM_DEVICECHANGE:
      pieces_.input.DevicesChanged();
      return false;
    case WM_ACTIVATEAPP:
      core_.SetFocus(wParam != 0);
      return false;
    case WM_ENTERSIZEMOVE:
    case WM_ENTERMENULOOP:
      SetTimer(pieces_.window.Handle(), SystemLoopTimer, SystemLoopPeriod, nullptr);
      return false;
    case WM_EXITSIZEMOVE:
    case WM_EXITMENULOOP:
      KillTimer(pieces_.window.Handle(), SystemLoopTimer);
      return false;
    case WM_TIMER:
      if (wParam != SystemLoopTimer) return false;
      TurnInSystemLoop();
      return true;
    case WM_PAINT: {
      PAINTSTRUCT paint;
      HDC target = BeginPaint(pieces_.window.Handle(), &paint);
      if (target) pieces_.surface.Paint(target, paint.rcPaint);
      EndPaint(pieces_.window.Handle(), &paint);
      return true;
    }
    case WM_ERASEBKGND:
      result = 1;  // every pixel is painted by WM_PAINT
      return true;
    case WM_SIZE:
      // A frame that changed its thickness after the window appeared must not cut the client.
      if (wParam == SIZE_RESTORED && pieces_.window.ToolbarShown() && pieces_.surface.InWindow() &&
          !fitting_) {
        fitting_ = true;
        pieces_.window.FitClient();
        fitting_ = false;
      }
      pieces_.surface.Resized();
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
      pieces_.window.ApplyCursor();
      result = TRUE;
      return true;
    case WM_MOUSEMOVE:
      core_.PointerMoved(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return true;
    case WM_MOUSELEAVE:
      trackingLeave_ = false;
      core_.PointerLeft();
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      core_.ButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true);
      return true;
    case WM_LBUTTONUP:
      core_.ButtonUp(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), true);
      return true;
    default:
      return false;
  }
}

void MessageLoop::OnKeyDown(std::uintptr_t key, std::intptr_t flags, bool system) {
  const auto code = static_cast<VirtualKey>(key);
  // With a system key Alt is down when bit 29 says so; F10 comes as one without it.
  const bool alt = (system && (flags & (1 << 29)) != 0) || Held(VK_MENU) || code == VK_MENU;
  const TShiftState shift{.Ctrl = Held(VK_CONTROL) || code == VK_CONTROL,
                          .Alt = alt,
                          .Shift = Held(VK_SHIFT) || code == VK_SHIFT};
  // Bit 30: the key was down before this message, a repeat.
  core_.KeyDown(code, shift, (flags & (1 << 30)) != 0);
}

// Goal: processor in play under Wine at most 1.0 x the floor (Wine looks for the pointer every
// 400 ms while a leave is tracked). Only the strip has to hear that the pointer left: over the
// surface, the next move into the window sets the cursor afresh.
void MessageLoop::PointerOverToolbar(bool over) {
  if (over == trackingLeave_) return;
  const DWORD flags = over ? TME_LEAVE : TME_LEAVE | TME_CANCEL;
  TRACKMOUSEEVENT request{sizeof(TRACKMOUSEEVENT), flags, pieces_.window.Handle(), 0};
  if (TrackMouseEvent(&request)) trackingLeave_ = over;
}

void MessageLoop::CaptureToolbarPress(bool captured) {
  if (captured)
    SetCapture(pieces_.window.Handle());
  else
    ReleaseCapture();
}

}  // namespace velmira
