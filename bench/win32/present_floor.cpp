// The floor for the game's processor share on Windows: a bare Win32 program with the game's
// window (client 800 x 629) that presents one unchanged frame every 50 ms the cheapest way
// Win32 has, a BitBlt of a DIB section to the window's own device context, and does nothing
// else.
// Usage: velmira-present-floor [SECONDS]   (until closed when no time is given)

#include <windows.h>
#include <mmsystem.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

constexpr int Width = 800;
constexpr int Height = 629;
constexpr std::uint64_t IntervalMs = 50;

std::uint64_t NowMs() {
  LARGE_INTEGER frequency, count;
  QueryPerformanceFrequency(&frequency);
  QueryPerformanceCounter(&count);
  return static_cast<std::uint64_t>(count.QuadPart * 1000 / frequency.QuadPart);
}

HDC memory = nullptr;

void Present(HWND window) {
  HDC target = GetDC(window);
  BitBlt(target, 0, 0, Width, Height, memory, 0, 0, SRCCOPY);
  ReleaseDC(window, target);
}

LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_PAINT: {
      PAINTSTRUCT paint;
      BeginPaint(window, &paint);
      EndPaint(window, &paint);
      Present(window);
      return 0;
    }
    case WM_DESTROY:
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window, message, wParam, lParam);
  }
}

}  // namespace

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE, PWSTR, int) {
  const double seconds = __argc > 1 ? std::atof(__argv[1]) : 0;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  windowClass.lpfnWndProc = &Procedure;
  windowClass.hInstance = instance;
  windowClass.hCursor = LoadCursorW(nullptr, IDC_ARROW);
  // A device context of its own is not set up afresh for each frame, as one from the common
  // cache is (under Wine that selects the default font again, which reads the X resources).
  windowClass.style = CS_OWNDC;
  windowClass.lpszClassName = L"VelmiraFloor";
  RegisterClassExW(&windowClass);
  const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX;
  RECT rect{0, 0, Width, Height};
  AdjustWindowRectEx(&rect, style, FALSE, 0);
  HWND window = CreateWindowExW(0, L"VelmiraFloor", L"Velmira floor", style, CW_USEDEFAULT,
                                CW_USEDEFAULT, rect.right - rect.left, rect.bottom - rect.top,
                                nullptr, nullptr, instance, nullptr);

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = Width;
  info.bmiHeader.biHeight = -Height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  void* bits = nullptr;
  HBITMAP dib = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  auto* pixels = static_cast<std::uint32_t*>(bits);
  for (int i = 0; i < Width * Height; ++i) pixels[i] = static_cast<std::uint32_t>(i * 2654435761u);
  memory = CreateCompatibleDC(nullptr);
  SelectObject(memory, dib);
  ShowWindow(window, SW_SHOW);

  timeBeginPeriod(1);  // as the game does, for waits finer than 15.6 ms
  const std::uint64_t start = NowMs();
  std::uint64_t next = start + IntervalMs;
  for (;;) {
    const std::uint64_t now = NowMs();
    if (seconds > 0 && now - start >= static_cast<std::uint64_t>(seconds * 1000)) break;
    const DWORD wait = now >= next ? 0 : static_cast<DWORD>(next - now);
    MsgWaitForMultipleObjectsEx(0, nullptr, wait, QS_ALLINPUT, MWMO_INPUTAVAILABLE);
    MSG message;
    bool quit = false;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
      if (message.message == WM_QUIT) quit = true;
      DispatchMessageW(&message);
    }
    if (quit) break;
    if (NowMs() >= next) {
      Present(window);
      next += IntervalMs;
      if (next <= NowMs()) next = NowMs() + IntervalMs;
    }
  }
  timeEndPeriod(1);
  return 0;
}
