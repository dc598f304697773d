/*
 * Calls ConnectMessages before Falzora, whose result becomes the process's exit code.
 */
#include <windows.h>

#include "app/falzora.h"
#include "platform/win32/console.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  velmira::ConnectMessages();
  return velmira::Falzora();
}
