#include "platform/win32/win32_shell.h"

#include <windows.h>
#include <shellapi.h>

#include <iostream>

#include "platform/win32/win32_text.h"

namespace velmira {

void Win32Shell::OpenUrl(std::string_view url) {
  // The shell would start whatever it is given; only the game's own address is opened.
  if (url != allowedUrl_) return;
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  if (result <= 32) std::cerr << "velmira: cannot open " << url << " (" << result << ")\n";
}

}  // namespace velmira
