#pragma once

// The message loop on SDL: it sleeps in the event wait, or on the X connection, until the
// next tick or an event, and hands every event to the shared loop core.

#include <SDL.h>

#include <cstdint>

#include "platform/shared/loop_core.h"
#include "platform/shared/platform_host.h"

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

class MessageLoop final : private PlatformHost<SdlPlatform> {
 public:
  MessageLoop(TMainForm& form, const SdlPlatform& platform);

  // Returns once the window has closed. An exception from the game or the platform ends it
  // too, and is passed on after the close handling has stored the settings.
  void Run();

 private:
  void Loop();
  int WaitTime() const;
  void Dispatch(const SDL_Event& event);
  void OnWindowEvent(const SDL_WindowEvent& event);

  LoopCore core_;
};

}  // namespace velmira
