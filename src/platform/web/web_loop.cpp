/*
 * Receives the page's events through exported C functions and passes them to the one running loop.
 * Nearly all go through Handle, which runs the event under the core's guard, then either ends the
 * game or announces what changed and arms the browser's timer again. That timer comes back through
 * velmira_timer and steps the core, so the game advances without a loop of its own. Start must
 * come first: until then the exported functions find no loop.
 */
#include "platform/web/web_loop.h"

#include <emscripten/emscripten.h>

#include <exception>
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

// Set by Start and not cleared at the end, so the loop object has to outlive the page's events.
WebLoop* running = nullptr;

}  // namespace

WebLoop::WebLoop(TMainForm& form, const WebPlatform& platform)
    : PlatformHost(platform), form_(form), core_(form, platform.timer, platform.input, *this) {}

// Events before Start or after End are dropped. Exceptions stop here rather than pass into the
// page's script, and the core is then asked whether the game still runs; when it does not, End
// replaces the arming of the timer.
template <typename Body>
void WebLoop::Handle(Body&& body) {
  if (ended_ || !started_) return;
  try {
    core_.Guard(body);
  } catch (const std::exception& e) {
    std::cerr << "velmira: " << e.what() << '\n';
  } catch (...) {
    std::cerr << "velmira: the game failed\n";
  }
  if (!core_.Running()) {
    End();
    return;
  }
  // Told after the event or ticks that made it, once: the page only shows the words.
  if (const std::string said = words_.Next(form_); !said.empty()) velmira_web_say(said.c_str());
  Arm();
}

void WebLoop::Start() {
  running = this;
  // Must be set before the Handle call below, which would otherwise return without creating the
  // form.
  started_ = true;
  velmira_web_start();
  // The core paints the first frame at once, focus or not.
  Handle([this] {
    form_.FormCreate();
    core_.Step();
  });
}

void WebLoop::Arm() {
  // Postponing quiet ticks is left to the desktops, whose processor goals it was measured
  // for; the page meets its own with a timer call per tick.
  core_.PostponeQuietTicks(false);
  const auto wait = core_.WaitTime();
  // No wait time gives -1, which cancels the timer. The cap keeps a long wait from turning
  // negative as an int and cancelling it by mistake.
  velmira_web_arm_timer(wait ? static_cast<int>(std::min<std::uint64_t>(*wait, 0x7FFFFFFF)) : -1);
}

int WebLoop::Timer() {
  // Stays 0 when Handle drops the event or the step throws.
  int ticks = 0;
  Handle([this, &ticks] { ticks = core_.Step(); });
  return ticks;
}

bool WebLoop::KeyDown(std::string_view code, std::string_view key, int modifiers) {
  const VirtualKey virtualKey = VirtualKeyOfWebKey(code, key);
  Handle([&] {
    // Recorded before the core hears of the key, since the core needs to know whether it is a
    // repeat.
    const bool repeat = pieces_.input.KeyDown(code, virtualKey);
    core_.KeyDown(virtualKey, ShiftStateOfWebKey(virtualKey, modifiers), repeat);
  });
  // Outside Handle, so the page gets its answer even when the event was dropped.
  return IsGameKey(virtualKey, modifiers);
}

void WebLoop::KeyUp(std::string_view code) {
  // Only the held keys change; the core is not told and the timer stays as armed.
  pieces_.input.KeyUp(code);
}

void WebLoop::PointerMove(int x, int y) {
  Handle([&] { core_.PointerMoved(x, y); });
}

void WebLoop::PointerDown(int x, int y, int button) {
  Handle([&] { core_.ButtonDown(x, y, button == 0); });
}

void WebLoop::PointerUp(int x, int y, int button) {
  Handle([&] { core_.ButtonUp(x, y, button == 0); });
}

void WebLoop::PointerLeave() {
  Handle([&] { core_.PointerLeft(); });
}

void WebLoop::Focus(bool focused) {
  Handle([&] { core_.SetFocus(focused); });
}

void WebLoop::FullScreenLeft() {
  Handle([&] {
    // The toggle works both ways, so without this test a report arriving when the form is already
    // in its window would switch full screen on.
    if (form_.FullScreen) form_.ToggleFullScreen();
  });
}

void WebLoop::FullScreenRefused(std::string_view why) {
  std::cerr << "velmira: full screen refused by the browser: " << why << '\n';
  FullScreenLeft();
}

void WebLoop::PageHidden() {
  // The page may come back: the settings are stored as at a close, and the game goes on.
  Handle([&] { form_.FormCloseQuery(); });
}

void WebLoop::End() {
  // From here on Handle drops every event, so nothing arms the timer again after the cancel below.
  ended_ = true;
  velmira_web_arm_timer(-1);
  velmira_web_end();
}

}  // namespace velmira

// The page's events come in here.
extern "C" {

// Returns 1 when the page is to stop the browser's own action. Both texts must be NUL-terminated,
// as they become string views by length.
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
EMSCRIPTEN_KEEPALIVE int velmira_focus(int focused) {
  if (velmira::running) velmira::running->Focus(focused != 0);
  return 0;
}
EMSCRIPTEN_KEEPALIVE int velmira_timer() {
  return velmira::running ? velmira::running->Timer() : 0;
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
