#pragma once

// The page's events, one at a time, as the message loop hands them to the form: keys, the
// pointer, focus, full screen and the game timer's ticks. The browser runs the loop; this
// class only answers its calls. Ticks come on the timer's absolute deadlines, and only while
// the page is visible and has the focus.

#include <string_view>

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

class WebLoop {
 public:
  WebLoop(TMainForm& form, const WebPlatform& platform) : form_(form), web_(platform) {}

  // Hooks the page's events to this loop; the first tick follows once the page has the focus.
  void Start();

  // True when the browser's own action for the key is to be stopped.
  bool KeyDown(std::string_view code, std::string_view key, int modifiers);
  void KeyUp(std::string_view code);
  void PointerMove(int x, int y);
  void PointerDown(int x, int y, int button);
  void PointerUp(int x, int y, int button);
  void PointerLeave();
  void ToolbarRest();
  void Focus(bool focused);
  void Timer();
  // The browser left full screen on its own (Escape, its own controls) or refused it.
  void FullScreenLeft();
  void FullScreenRefused(std::string_view why);
  // The page goes away: as the window's close box on the desktop.
  void PageHidden();
  // The timer was switched on or off.
  void TimerChanged();

 private:
  void Arm();
  void CloseWhenAsked();
  void LeaveToolbar();
  bool OverStrip(int y) const;
  void End();

  TMainForm& form_;
  WebPlatform web_;
  bool started_ = false;
  bool ended_ = false;
  bool focused_ = false;
  bool overToolbar_ = false;
  bool toolbarPressed_ = false;
  double restSince_ = 0;
};

}  // namespace velmira
