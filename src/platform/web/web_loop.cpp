#include "platform/web/web_loop.h"

#include <emscripten/emscripten.h>

#include <iostream>
#include <string>

#include "game/main_form.h"
#include "platform/web/browser.h"
#include "platform/web/web_input.h"
#include "platform/web/web_key_map.h"
#include "platform/web/web_sound.h"
#include "platform/web/web_surface.h"
#include "platform/web/web_timer.h"
#include "platform/web/web_window.h"

namespace velmira {

namespace {

WebLoop* running = nullptr;

std::uint64_t Now() {
  return static_cast<std::uint64_t>(velmira_web_now());
}

}  // namespace

void WebLoop::Start() {
  running = this;
  started_ = true;
  velmira_web_start();
  Arm();
}

void WebLoop::TimerChanged() {
  if (started_) Arm();
}

void WebLoop::Arm() {
  WebTimer& timer = web_.timer;
  if (ended_ || !timer.Enabled() || !focused_) {
    velmira_web_arm_timer(-1);
    return;
  }
  velmira_web_arm_timer(static_cast<int>(timer.Schedule().TimeLeft(Now())));
}

void WebLoop::Timer() {
  WebTimer& timer = web_.timer;
  const std::uint64_t now = Now();
  if (timer.Enabled() && focused_ && timer.Schedule().Due(now)) {
    timer.Schedule().Take(now);
    form_.GameTimerTimer();
    CloseWhenAsked();
  }
  Arm();
}

bool WebLoop::KeyDown(std::string_view code, std::string_view key, int modifiers) {
  const VirtualKey virtualKey = VirtualKeyOfWebKey(code, key);
  web_.input.KeyDown(code, virtualKey);
  const TShiftState shift = ShiftStateOfWebKey(virtualKey, modifiers);
  form_.FormKeyDown(virtualKey, shift);
  // Alt+F4 closes the browser's window where the browser keeps it; where it passes it on,
  // it closes the game.
  if (virtualKey == VK_F4 && shift.Alt) web_.window.Close();
  CloseWhenAsked();
  return IsGameKey(virtualKey, modifiers);
}

void WebLoop::KeyUp(std::string_view code) {
  web_.input.KeyUp(code);
}

bool WebLoop::OverStrip(int y) const {
  return y < web_.surface.StripHeight();
}

void WebLoop::LeaveToolbar() {
  if (!overToolbar_) return;
  overToolbar_ = false;
  velmira_web_toolbar_rest(0);
  form_.ToolbarMouseLeave();
}

void WebLoop::PointerMove(int x, int y) {
  if (OverStrip(y)) {
    if (!overToolbar_) {
      restSince_ = velmira_web_now();
      velmira_web_toolbar_rest(1);
    }
    overToolbar_ = true;
    web_.window.PointerOverSurface(false);
    form_.ToolbarMouseMove(x, y);
    return;
  }
  LeaveToolbar();
  web_.window.PointerOverSurface(true);
  form_.DXDrawMouseMove(x, y - web_.surface.StripHeight());
}

void WebLoop::PointerDown(int x, int y, int button) {
  if (OverStrip(y)) {
    if (button != 0) return;
    toolbarPressed_ = true;
    form_.ToolbarMouseDown(x, y);
  } else {
    form_.DXDrawMouseDown(x, y - web_.surface.StripHeight());
  }
  CloseWhenAsked();
}

void WebLoop::PointerUp(int x, int y, int button) {
  if (!toolbarPressed_ || button != 0) return;
  toolbarPressed_ = false;
  form_.ToolbarMouseUp(x, y);
  CloseWhenAsked();
}

void WebLoop::PointerLeave() {
  LeaveToolbar();
  web_.window.PointerOverSurface(false);
}

void WebLoop::ToolbarRest() {
  if (!overToolbar_) return;
  const double now = velmira_web_now();
  form_.ToolbarIdle(static_cast<int>(now - restSince_));
  restSince_ = now;
}

void WebLoop::Focus(bool focused) {
  if (focused == focused_) return;
  focused_ = focused;
  web_.input.SetFocused(focused);
  web_.sound.SetAudible(focused);
  if (focused)
    form_.AppActivate();
  else
    form_.AppDeactivate();
  Arm();
}

void WebLoop::FullScreenLeft() {
  if (form_.FullScreen) form_.ToggleFullScreen();
}

void WebLoop::FullScreenRefused(std::string_view why) {
  std::cerr << "velmira: full screen refused by the browser: " << why << '\n';
  FullScreenLeft();
}

void WebLoop::PageHidden() {
  if (ended_) return;
  form_.FormCloseQuery();
}

void WebLoop::CloseWhenAsked() {
  if (ended_ || !web_.window.TakeCloseRequest()) return;
  if (form_.FormCloseQuery()) End();
}

void WebLoop::End() {
  ended_ = true;
  velmira_web_arm_timer(-1);
  velmira_web_toolbar_rest(0);
  velmira_web_end();
}

}  // namespace velmira

// The page's events come in here.
extern "C" {

EMSCRIPTEN_KEEPALIVE int velmira_key_down(const char* code, const char* key, int modifiers) {
  return velmira::running && velmira::running->KeyDown(code, key, modifiers) ? 1 : 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_key_up(const char* code) {
  if (velmira::running) velmira::running->KeyUp(code);
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_pointer_move(int x, int y) {
  if (velmira::running) velmira::running->PointerMove(x, y);
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_pointer_down(int x, int y, int button) {
  if (velmira::running) velmira::running->PointerDown(x, y, button);
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_pointer_up(int x, int y, int button) {
  if (velmira::running) velmira::running->PointerUp(x, y, button);
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_pointer_leave() {
  if (velmira::running) velmira::running->PointerLeave();
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_toolbar_rest() {
  if (velmira::running) velmira::running->ToolbarRest();
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_focus(int focused) {
  if (velmira::running) velmira::running->Focus(focused != 0);
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_timer() {
  if (velmira::running) velmira::running->Timer();
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_full_screen_left() {
  if (velmira::running) velmira::running->FullScreenLeft();
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_full_screen_refused(const char* why) {
  if (velmira::running) velmira::running->FullScreenRefused(why);
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_page_hidden() {
  if (velmira::running) velmira::running->PageHidden();
  return 0;
}
}
