/*
 * Redirects std::cerr into a buffer that gathers a line, then sends it to the debugger and the
 * standard error handle. ConnectMessages finds that handle and notes whether it is a file or a
 * pipe; TellFailure uses the note to decide on a message box, so until ConnectMessages has run the
 * box comes every time.
 */
#include "platform/win32/console.h"

#include <windows.h>

#include <cstdio>
#include <iostream>
#include <streambuf>
#include <string>

#include "platform/win32/win32_text.h"

namespace velmira {

namespace {

// Passes every line on to OutputDebugString and to the standard error stream, if there is one.
class MessageBuffer final : public std::streambuf {
 public:
  explicit MessageBuffer(HANDLE console) : console_(console) {}

 protected:
  // The buffer has no put area, so each character arrives here singly.
  int overflow(int c) override {
    if (c == traits_type::eof()) return 0;
    line_ += static_cast<char>(c);
    if (c == '\n') Flush();
    return c;
  }
  // After std::endl the newline has already sent the line, and Flush finds nothing left.
  int sync() override {
    Flush();
    return 0;
  }

 private:
  void Flush() {
    if (line_.empty()) return;
    OutputDebugStringA(line_.c_str());
    if (console_ && console_ != INVALID_HANDLE_VALUE) {
      DWORD written = 0;
      WriteFile(console_, line_.data(), static_cast<DWORD>(line_.size()), &written, nullptr);
    }
    line_.clear();
  }

  HANDLE console_;
  std::string line_;
};

bool messagesRead = false;

}  // namespace

void ConnectMessages() {
  HANDLE errors = GetStdHandle(STD_ERROR_HANDLE);
  // Started from a console window: its standard error is not handed to a windowed program.
  if ((!errors || errors == INVALID_HANDLE_VALUE) && AttachConsole(ATTACH_PARENT_PROCESS))
    errors = CreateFileW(L"CONOUT$", GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                         OPEN_EXISTING, 0, nullptr);
  // Static, because std::cerr keeps the pointer after this function returns.
  static MessageBuffer buffer(errors);
  std::cerr.rdbuf(&buffer);
  const DWORD type =
      errors && errors != INVALID_HANDLE_VALUE ? GetFileType(errors) : FILE_TYPE_UNKNOWN;
  // A console is neither type, so the box still appears there.
  messagesRead = type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE;
}

void TellFailure(const std::string& line) {
  std::cerr << "velmira: " << line << std::endl;
  if (!messagesRead)
    MessageBoxW(nullptr, Widen("Velmira cannot start: " + line).c_str(), L"Velmira",
                MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace velmira
