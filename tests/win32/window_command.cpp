// What the end-to-end test sends the running game's window, as other programs would: close
// (WM_CLOSE sent, as an installer sends it, and as it arrives from the taskbar's close) or
// maximise. Exits 1 when no game window is there or it did not do as told.
// Usage: window_command close|maximise

#include <cwchar>

#include "platform/win32/win32_window.h"

int wmain(int argc, wchar_t** argv) {
  HWND window = FindWindowW(velmira::kWindowClassName, nullptr);
  if (!window || argc != 2) return 1;
  if (std::wcscmp(argv[1], L"close") == 0) {
    SendMessageW(window, WM_CLOSE, 0, 0);
    return 0;
  }
  if (std::wcscmp(argv[1], L"maximise") == 0) {
    ShowWindow(window, SW_MAXIMIZE);
    return IsZoomed(window) ? 0 : 1;
  }
  return 2;
}
