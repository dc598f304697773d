#include "platform/win32/first_copy.h"

#include "platform/win32/win32_window.h"

namespace velmira {

namespace {

// Per session: another user on the same computer plays a game of their own.
constexpr wchar_t MarkName[] = L"Local\\Velmira-running";
// A copy makes its window just after its mark; a copy that has the mark and shows no window
// after this long is ending (its window closed, its settings being saved), and this one plays.
constexpr int WindowWaitMs = 1000;
constexpr int WindowWaitStepMs = 50;

void BringForward(HWND window) {
  if (IsIconic(window)) ShowWindow(window, SW_RESTORE);
  SetForegroundWindow(window);
}

}  // namespace

FirstCopy::FirstCopy() {
  mark_ = CreateMutexW(nullptr, FALSE, MarkName);
  // Without a mark there is no telling; playing beats not starting, and the best score is
  // kept safe by the settings' own guard.
  if (!mark_ || GetLastError() != ERROR_ALREADY_EXISTS) return;
  for (int waited = 0; waited <= WindowWaitMs; waited += WindowWaitStepMs) {
    if (HWND other = FindWindowW(kWindowClassName, nullptr)) {
      BringForward(other);
      first_ = false;
      return;
    }
    Sleep(WindowWaitStepMs);
  }
}

FirstCopy::~FirstCopy() {
  if (mark_) CloseHandle(mark_);
}

}  // namespace velmira
