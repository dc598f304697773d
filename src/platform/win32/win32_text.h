#pragma once

// Text between the game's UTF-8 and the wide strings of the Windows calls.

#include <windows.h>

#include <string>
#include <string_view>

namespace velmira {

std::wstring Widen(std::string_view utf8);
std::string Narrow(std::wstring_view wide);
// The system's own wording of an error code, on one line.
std::string SystemMessage(DWORD code);

}  // namespace velmira
