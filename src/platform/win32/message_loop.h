#pragma once

// The message loop on Win32: it sleeps in MsgWaitForMultipleObjectsEx until a message arrives,
// the sound device wants serving or the next tick's deadline has come, and hands the window's
// messages to the shared loop core.

#include <cstdint>
#include <exception>

#include "platform/shared/loop_core.h"
#include "platform/shared/platform_host.h"

namespace velmira {

class DibSurface;
class TMainForm;
class LoopSound;
class Win32Input;
class Win32MainWindow;
class Win32Timer;

struct Win32Platform {
  Win32MainWindow& window;
  DibSurface& surface;
  Win32Input& input;
  LoopSound& sound;
  Win32Timer& timer;
};

class MessageLoop final : private PlatformHost<Win32Platform> {
 public:
  MessageLoop(TMainForm& form, const Win32Platform& platform);
  ~MessageLoop() override;
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  // Returns once the window has closed. An exception from the game or the platform, in the
  // loop or in a message the system sent the window, ends it too, and is passed on after the
  // close handling has stored the settings.
  void Run();

 private:
  void Loop();
  void Turn();
  // While the system moves the window or shows its menu, it runs a loop of its own; a timer
  // brings the ticks and the sound into that one.
  void TurnInSystemLoop();
  void PassOnFailure();
  unsigned long WaitTime(std::uint64_t now) const;
  bool Handle(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);
  void OnKeyDown(std::uintptr_t key, std::intptr_t flags, bool system);

  void PointerOverToolbar(bool over) override;
  void CaptureToolbarPress(bool captured) override;

  LoopCore core_;
  std::exception_ptr failure_;  // from a message handled inside a system call
  bool trackingLeave_ = false;
  bool fitting_ = false;
};

}  // namespace velmira
