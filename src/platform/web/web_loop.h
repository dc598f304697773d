#pragma once

// The page's events, one at a time, handed to the shared loop core: keys, the pointer, focus,
// full screen and the game timer's ticks. The browser runs the loop; after every event this
// arms the browser's timer for the next thing the core has to do. Ticks come only while the
// page is visible and has the focus.

#include <string_view>

#include "game/game_words.h"
#include "platform/shared/loop_core.h"
#include "platform/shared/platform_host.h"

namespace velmira {

class TMainForm;
class WebInput;
class WebSound;
class WebSurface;
class WebTimer;
class WebWindow;

struct WebPlatform {
  WebWindow& window;
  WebSurface& surface;
  WebInput& input;
  WebSound& sound;
  WebTimer& timer;
};

class WebLoop final : private PlatformHost<WebPlatform> {
 public:
  WebLoop(TMainForm& form, const WebPlatform& platform);

  // Hooks the page's events to this loop and starts the game; the first tick follows once
  // the page has the focus.
  void Start();

  // True when the browser's own action for the key is to be stopped.
  bool KeyDown(std::string_view code, std::string_view key, int modifiers);
  void KeyUp(std::string_view code);
  void PointerMove(int x, int y);
  void PointerDown(int x, int y, int button);
  void PointerUp(int x, int y, int button);
  void PointerLeave();
  void Focus(bool focused);
  // The browser's timer came; returns the ticks that ran.
  int Timer();
  // The browser left full screen on its own (Escape, its own controls) or refused it.
  void FullScreenLeft();
  void FullScreenRefused(std::string_view why);
  // The page goes away: as the window's close box on the desktop.
  void PageHidden();

 private:
  // Runs one event: an exception ends the game once the settings are stored, so the page
  // never plays on half updated.
  template <typename Body>
  void Handle(Body&& body);
  void Arm();
  void End();

  TMainForm& form_;
  LoopCore core_;
  GameWords words_;
  bool started_ = false;
  bool ended_ = false;
};

}  // namespace velmira
