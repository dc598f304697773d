/*
 * Hands a web address to the system's shell as wide text and says on the error stream when it
 * could not be opened.
 */
#include "platform/win32/win32_shell.h"

#include <windows.h>

#include <shellapi.h>

#include <iostream>

#include "platform/win32/win32_text.h"

namespace velmira {

void Win32Shell::Open(const std::string& url) {
  const auto result = reinterpret_cast<INT_PTR>(
      ShellExecuteW(nullptr, L"open", Widen(url).c_str(), nullptr, nullptr, SW_SHOWNORMAL));
  // ShellExecuteW reports success by a value above 32, so 32 itself already counts as a failure.
  if (result <= 32) std::cerr << "velmira: cannot open " << url << " (" << result << ")\n";
}

}  // namespace velmira
