#pragma once

// The message loop: window events, keys, the pointer and the game timer's ticks, one at a
// time on the main thread. Between ticks it sleeps in the event wait, and through the ticks
// the game knows will show and sound nothing, which it runs when it next wakes.

#include <SDL.h>

#include <cstdint>

namespace velmira {

class SdlInput;
class SdlMainWindow;
class SdlSound;
class SdlTimer;
class TMainForm;
class WindowSurface;

struct SdlPlatform {
  SdlMainWindow& window;
  WindowSurface& surface;
  SdlInput& input;
  SdlSound& sound;
  SdlTimer& timer;
};

class MessageLoop {
 public:
  MessageLoop(TMainForm& form, const SdlPlatform& platform) : form_(form), sdl_(platform) {}

  // Returns once the window has closed. An exception from the game or the platform ends it
  // too, and is passed on after the close handling has stored the settings.
  void Run();

 private:
  void Loop();
  int WaitTime(std::uint64_t now) const;
  void Dispatch(const SDL_Event& event);
  void OnWindowEvent(const SDL_WindowEvent& event);
  void OnKeyDown(const SDL_KeyboardEvent& event);
  void OnPointerMoved(int x, int y);
  void OnButtonDown(const SDL_MouseButtonEvent& event);
  void OnButtonUp(const SDL_MouseButtonEvent& event);
  void LeaveToolbar();
  void SetFocus(bool focused);
  void PostponeQuietTicks(bool canSleepThrough);
  void RunPostponedTicks(std::uint64_t now);
  void TickWhenDue(std::uint64_t now);
  void RestOnToolbar(std::uint64_t now);
  void CloseWhenAsked();
  bool OverStrip(int y) const;

  TMainForm& form_;
  SdlPlatform sdl_;
  bool running_ = true;
  bool closing_ = false;  // inside FormCloseQuery
  bool focused_ = false;
  bool overToolbar_ = false;
  bool toolbarPressed_ = false;
  std::uint64_t restSince_ = 0;
};

}  // namespace velmira
