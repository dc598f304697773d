// What the end-to-end test sends the running game's window, as the system would: close (the
// taskbar's close, also while minimised) or maximise. Exits 1 when no game window is there
// or it did not do as told.
// Usage: window_command close|maximise

#include <cwchar>

#include "platform/win32/win32_window.h"

int wmain(int argc, wchar_t** argv) {
  HWND window = FindWindowW(velmira::kWindowClassName, nullptr);
  if (!window || argc != 2) return 1;
  if (std::wcscmp(argv[1], L"close") == 0) return PostMessageW(window, WM_CLOSE, 0, 0) ? 0 : 1;
  if (std::wcscmp(argv[1], L"maximise") == 0) {
    ShowWindow(window, SW_MAXIMIZE);
    return IsZoomed(window) ? 0 : 1;
  }
  return 2;
}
