#pragma once

// The message loop: window messages, keys, the pointer and the game timer's ticks, one at a
// time on the main thread. Between them it sleeps in MsgWaitForMultipleObjectsEx until a
// message arrives, the sound device wants serving or the next tick's deadline has come.

#include <cstdint>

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

class MessageLoop {
 public:
  MessageLoop(TMainForm& form, const Win32Platform& platform);
  ~MessageLoop();
  MessageLoop(const MessageLoop&) = delete;
  MessageLoop& operator=(const MessageLoop&) = delete;

  // Returns once the window has closed.
  void Run();

 private:
  bool Handle(unsigned message, std::uintptr_t wParam, std::intptr_t lParam, std::intptr_t& result);
  unsigned long WaitTime(std::uint64_t now) const;
  void PostponeQuietTicks();
  void RunPostponedTicks(std::uint64_t now);
  void TickWhenDue(std::uint64_t now);
  void RestOnToolbar(std::uint64_t now);
  void SetFocus(bool focused);
  void OnKeyDown(std::uintptr_t key, std::intptr_t flags, bool system);
  void TrackLeave(bool track);
  void OnPointerMoved(int x, int y);
  void OnButtonDown(int x, int y);
  void OnButtonUp(int x, int y);
  void LeaveToolbar();
  void CloseWhenAsked();
  bool OverStrip(int y) const;

  TMainForm& form_;
  Win32Platform win_;
  bool running_ = true;
  bool focused_ = false;
  bool overToolbar_ = false;
  bool trackingLeave_ = false;
  bool toolbarPressed_ = false;
  bool fitting_ = false;
  std::uint64_t restSince_ = 0;
};

}  // namespace velmira
