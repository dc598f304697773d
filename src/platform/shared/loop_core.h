#pragma once

// What every platform's message loop does alike, over the little that its system decides:
// when a tick is due and which quiet ticks are postponed and run later, the toolbar's rest and
// hint, the focus, the pointer over the surface and the toolbar, the close handling, and the
// settings stored when an exception leaves the loop. A platform's loop waits in its own way,
// hands its events here and presents through its own surface.

#include <cstdint>
#include <optional>

#include "game/virtual_keys.h"
#include "platform/shared/surface_placement.h"

namespace velmira {

class KeyInput;
class ScheduledTimer;
class TMainForm;

// What the core asks of the platform it runs on.
class LoopHost {
 public:
  virtual ~LoopHost() = default;
  virtual std::uint64_t Now() const = 0;
  // The focus came or went; the sound follows it.
  virtual void SetAudible(bool audible) = 0;
  // True once after the game or the system asked the window to close.
  virtual bool TakeCloseRequest() = 0;
  virtual void RequestClose() = 0;
  // What lies under a pointer position in the window's pixels.
  virtual PointerSpot Locate(int x, int y) const = 0;
  virtual bool FullScreen() const = 0;
  // Which pointer shows: the surface's own, or the arrow.
  virtual void PointerOverSurface(bool over) = 0;
  // The pointer is over the toolbar strip or not; where the system tells of a leave only
  // on request, this is when to ask.
  virtual void PointerOverToolbar(bool /*over*/) {}
  // A press on the toolbar holds the pointer until its release, wherever that happens.
  virtual void CaptureToolbarPress(bool /*captured*/) {}
};

class LoopCore {
 public:
  LoopCore(TMainForm& form, ScheduledTimer& timer, KeyInput& input, LoopHost& host)
      : form_(form), timer_(timer), input_(input), host_(host) {}

  bool Running() const { return running_; }
  bool Focused() const { return focused_; }
  bool OverToolbar() const { return overToolbar_; }

  // Runs one turn of the loop, or one event. An exception from it is passed on once the
  // settings are stored as at a close, unless the close handling itself is what failed; the
  // loop then runs no more.
  template <typename Body>
  void Guard(Body&& body) {
    try {
      body();
    } catch (...) {
      StoreAfterFailure();
      throw;
    }
  }

  // Before the wait: how many coming ticks may be slept through, which only a wait that wakes
  // for every kind of input may do.
  void PostponeQuietTicks(bool waitWakesForInput);
  // Milliseconds until the loop has something to do without an event; none when only an
  // event can bring something. The first frame is due at once.
  std::optional<std::uint64_t> WaitTime() const;
  // After the wait: the postponed ticks that fell due, before whatever woke the loop, since
  // they fell due before it arrived.
  int RunPostponedTicks();
  // After the events: the first frame, the toolbar's rest, then the tick when it is due.
  // Returns the ticks run.
  int Step();

  void SetFocus(bool focused);
  void KeyDown(VirtualKey key, TShiftState shift, bool repeat);
  void PointerMoved(int x, int y);
  // The pointer left the window.
  void PointerLeft();
  void ButtonDown(int x, int y, bool primary);
  void ButtonUp(int x, int y, bool primary);
  // A close asked for by the game or the system; also after every event.
  void CloseWhenAsked();
  // The session ends without a close (log-off): the settings are stored all the same.
  void EndSession();

 private:
  bool Ticking() const;
  void LeaveToolbar();
  void StoreAfterFailure();

  TMainForm& form_;
  ScheduledTimer& timer_;
  KeyInput& input_;
  LoopHost& host_;
  bool running_ = true;
  bool closing_ = false;  // inside FormCloseQuery
  bool focused_ = false;
  bool overToolbar_ = false;
  bool toolbarPressed_ = false;
  bool firstFrameShown_ = false;
  std::uint64_t restSince_ = 0;
};

}  // namespace velmira
