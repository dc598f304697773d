// Random interleavings of what a player and the system do to the loop at once: keys with and
// without Alt, tapped, held and repeated, the page's touch buttons, pads plugged in at rest or
// off it (a pedal, a latched button), moved and pulled out, toolbar clicks, focus, full screen
// in and out, pause and resize. Two games run side by side on one clock: one gets
// everything, its twin only what is meant for the game. After every step the two must agree
// on every variable of the game and on every read of the held states, those reads must be what
// the player held and tapped, and after every tick the picture must be what painting the
// state afresh gives. A failure shrinks to a short list of steps.

#include <gtest/gtest.h>
#include <rapidcheck/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "draw/colours.h"
#include "draw/screens.h"
#include "game/main_form.h"
#include "platform/memory/memory_platform.h"
#include "platform/shared/held_states.h"
#include "platform/shared/key_input.h"
#include "platform/shared/loop_core.h"
#include "platform/shared/pad_gate.h"
#include "platform/shared/scheduled_timer.h"

namespace velmira {
namespace {

std::uint64_t simNow = 0;
std::uint64_t SimClock() {
  return simNow;
}

const AssetCatalogue& Assets() {
  static const AssetCatalogue assets;
  return assets;
}

// Something that goes down and up: a key of the keyboard, or a button of the page's touch bar,
// which arrives as a key of its own code.
struct Source {
  const char* name;
  VirtualKey key;
  bool alt = false;  // the touch bar's full-screen button sends its key with Alt
};

const std::array<Source, 14> Sources{{
    {"Left", VK_LEFT},
    {"Right", VK_RIGHT},
    {"Up", VK_UP},
    {"Down", VK_DOWN},
    {"Space", VK_SPACE},
    {"Enter", VK_RETURN},
    {"M", VK_Letter('M')},
    {"A", VK_Letter('A')},  // bound to nothing
    {"Numpad4", VK_Numpad(4)},
    {"TouchLeft", VK_LEFT},
    {"TouchRight", VK_RIGHT},
    {"TouchTurn", VK_UP},
    {"TouchDrop", VK_SPACE},
    {"TouchFullScreen", VK_RETURN, true},
}};

enum class Op {
  Press,    // a: the source; b: 0 tapped (up again before anything else), 1 held
  Release,  // a: the source
  Repeat,   // the system repeats the last key pressed, if it is still down
  AltDown,
  AltUp,
  Pause,     // Ctrl+P, or the touch bar's pause button
  NewGame,   // F2
  Help,      // F1
  Toolbar,   // a: the button clicked
  FocusOut,  // another window takes the focus
  FocusIn,
  LeaveFullScreen,  // the system ends full screen (Esc in a browser)
  PadPlug,          // a: a pad at rest, a pedal pushed to its end, a button latched down
  PadInput,         // a: the device and what it does
  PadPull,          // a: the device
  Resize,           // a: the window's or the display's size
  Wait,             // a: milliseconds
};

constexpr const char* PadKinds[] = {"a pad", "a pedal", "a latched button"};
constexpr const char* PadActions[] = {"rests", "left", "right", "down", "button 1", "button 2"};

PadReading PadDoing(int action) {
  PadReading pad;
  if (action == 1) pad.x = -30000;
  if (action == 2) pad.x = 30000;
  pad.padDown = action == 3;
  pad.buttons[0] = action == 4;
  pad.buttons[1] = action == 5;
  return pad;
}

struct Step {
  Op op = Op::Wait;
  int a = 0;
  int b = 0;
};

std::string Describe(const Step& s) {
  static constexpr const char* Names[] = {
      "",   "",   "repeat", "Alt down",  "Alt up",   "pause",
      "F2", "F1", "",       "focus out", "focus in", "system leaves full screen",
  };
  const std::string source = Sources[s.a % Sources.size()].name;
  const std::string pad = "pad " + std::to_string(s.a % 3);
  switch (s.op) {
    case Op::Press:
      return (s.b ? "hold " : "tap ") + source;
    case Op::Release:
      return "release " + source;
    case Op::Toolbar:
      return "toolbar button " + std::to_string(s.a % ToolbarButtonCount);
    case Op::Resize:
      return "resize " + std::to_string(s.a % 3);
    case Op::PadPlug:
      return std::string("plug ") + PadKinds[s.a % 3];
    case Op::PadInput:
      return pad + " " + PadActions[s.a / 3 % 6];
    case Op::PadPull:
      return "pull " + pad;
    case Op::Wait:
      return "wait " + std::to_string(s.a) + " ms";
    default:
      return Names[static_cast<int>(s.op)];
  }
}

}  // namespace
}  // namespace velmira

namespace rc {

template <>
struct Arbitrary<velmira::Step> {
  static Gen<velmira::Step> arbitrary() {
    using velmira::Op;
    const auto op = gen::weightedElement<Op>({
        {8, Op::Wait},
        {6, Op::Press},
        {5, Op::Release},
        {1, Op::Repeat},
        {2, Op::AltDown},
        {2, Op::AltUp},
        {1, Op::Pause},
        {1, Op::NewGame},
        {1, Op::Help},
        {2, Op::Toolbar},
        {1, Op::FocusOut},
        {1, Op::FocusIn},
        {1, Op::Resize},
        {1, Op::LeaveFullScreen},
        {1, Op::PadPlug},
        {3, Op::PadInput},
        {1, Op::PadPull},
    });
    return gen::construct<velmira::Step>(op, gen::inRange(1, 300), gen::inRange(0, 2));
  }
};

}  // namespace rc

namespace velmira {
namespace {

std::ostream& operator<<(std::ostream& out, const Step& s) {
  return out << Describe(s);
}

// The keyboard and touch bar as a device layer reports them, key by key, and the pads as they
// read, through the gate of the devices that have rested.
class SimKeys final : public KeyInput {
 public:
  std::map<std::string, VirtualKey> down;  // by source
  std::vector<DeviceReading> pads;
  int polls = 0;
  bool KeyHeld(VirtualKey key) const override {
    return std::ranges::any_of(down, [key](const auto& d) { return d.second == key; });
  }
  bool ReadsEveryTick() const override { return !pads.empty(); }

 private:
  InputStates Poll() override {
    ++polls;
    return gate_.States(pads);
  }
  PadGate gate_;
};

// The game's view of the devices, writing down every read the ticks make.
class RecordingInput final : public InputDevice {
 public:
  explicit RecordingInput(KeyInput& keys) : keys_(keys) {}
  void Update() override {
    keys_.Update();
    reads.push_back(keys_.States());
  }
  void Look() override { keys_.Look(); }
  InputStates States() const override { return keys_.States(); }
  std::vector<InputStates> reads;

 private:
  KeyInput& keys_;
};

class SimHost final : public LoopHost {
 public:
  SimHost(MemoryWindow& window, const TMainForm& form) : window_(window), form_(form) {}
  std::uint64_t Now() const override { return simNow; }
  void SetAudible(bool) override {}
  bool TakeCloseRequest() override { return std::exchange(window_.closed, false); }
  void RequestClose() override { window_.closed = true; }
  PointerSpot Locate(int x, int y) const override {
    return LocatePointer(Placement(), FullScreen() ? 0 : ToolbarHeight, x, y);
  }
  bool FullScreen() const override { return form_.FullScreen; }
  void PointerOverSurface(bool) override {}

  SurfacePlacement Placement() const {
    if (FullScreen()) return CentredPlacement(display[0], display[1]);
    return SurfacePlacement{0, ToolbarHeight * scale, scale};
  }
  int scale = 1;
  std::array<int, 2> display{1024, 768};

 private:
  MemoryWindow& window_;
  const TMainForm& form_;
};

// One game with its loop, on in-memory pieces.
struct World : MemoryPlatform {
  World() {
    form.FormCreate();
    core.Step();
    core.SetFocus(true);
  }

  // Runs the loop as a platform does for ms milliseconds without events, waking whenever
  // the core has something to do, and at the end for whatever wakes it then; afterTick is
  // called after every tick.
  template <typename AfterTick>
  void Run(std::uint64_t ms, bool waitWakesForInput, AfterTick&& afterTick) {
    const std::uint64_t until = simNow + ms;
    while (core.Running()) {
      core.PostponeQuietTicks(waitWakesForInput);
      const auto wait = core.WaitTime();
      const bool last = !wait || simNow + *wait > until;
      simNow = last ? until : simNow + *wait;
      while (true) {
        const bool falling = form.Game.GameState == TGameState::gsFalling;
        const int presents = surface.presents;
        if (core.RunPostponedTicks() + core.Step() == 0) break;
        afterTick(falling, surface.presents != presents);
      }
      if (last) break;
    }
  }

  void Click(ToolbarButton button) {
    const int x = (form.ToolBar.ButtonLeft(button) + 4) * host.scale;
    const int y = 10 * host.scale;
    core.PointerMoved(x, y);
    core.ButtonDown(x, y, true);
    core.ButtonUp(x, y, true);
    core.PointerLeft();
  }

  SimKeys keys;
  RecordingInput reads{keys};
  ScheduledTimer gameTimer{SimClock};
  TMainForm form{Platform{surface, sound, reads, gameTimer, window, shell, store}, Assets(),
                 FormConfig{1, "www.example.test"}};
  SimHost host{window, form};
  LoopCore core{form, gameTimer, keys, host};
};

// What painting the play screen of this state from scratch gives; withPiece: the falling
// piece too, which shows a tick after it came in.
const std::vector<Pixel>& FreshPaint(const TMainForm& form, bool withPiece) {
  // One surface for every paint: a clear screen starts each, and a new one costs more than
  // the painting in a build without optimisation.
  static MemorySurface whole;
  whole.Initialize(false);
  ScreenState screen = form.Screen;
  Random random;
  Screens s(whole, Assets(), form.Game, screen, random);
  s.ClearScreen(), s.DrawWell(), s.DrawInfo();
  using enum TGameState;
  if (form.Game.GameState == gsGameOver) s.DrawMessage(GameOverText, clYellow, 14);
  if (form.Game.GameState == gsLevelDone) s.DrawMessage(LevelDoneText, clYellow, 10);
  if (withPiece) s.DrawPiece();
  s.Present();
  return whole.LastPresented();
}

// The game's variables, all of them, as one comparable text.
std::string GameState(const TMainForm& f) {
  const FalzoraEngine& g = f.Game;
  std::ostringstream out;
  out << "state " << GameStateName(g.GameState) << " piece " << int{g.CurKind} << " at " << g.PieceX
      << "," << g.PieceY << " next " << int{g.NextKind} << " rows " << g.RowsCleared << " level "
      << int{g.Level} << " fall " << f.FallClock << "/" << g.FallDelay << " lock "
      << int{f.LockCount} << " fade " << g.FadeStep << "@" << int{g.FullRow} << " holds "
      << f.HoldLeft << " " << f.HoldRight << " " << f.HoldUp << " " << f.HoldDown << " "
      << f.HoldDrop << (f.Paused ? " paused" : "") << " shape";
  for (int c : g.CurShape.cells) out << c;
  out << " board ";
  for (int c : g.Board.cells) out << c;
  return out.str();
}

std::string Names(InputStates s) {
  std::string names;
  for (int n = 0; n < InputStateCount; ++n)
    if (s[n]) names += (names.empty() ? "" : ",") + std::to_string(n);
  return "{" + names + "}";
}

InputStates StatesOf(VirtualKey key) {
  return KeyStates(KeyAssigns, [key](VirtualKey k) { return k == key; });
}

// Plays the steps in both games and checks after each what must hold; the first broken
// promise fails the property with the step that broke it.
class Simulation {
 public:
  explicit Simulation(bool waitWakesForInput) : waitWakesForInput_(waitWakesForInput) {
    simNow = 10'000;
    all_ = std::make_unique<World>();
    twin_ = std::make_unique<World>();
  }

  void Play(const std::vector<Step>& steps) {
    for (std::size_t n = 0; n < steps.size(); ++n) {
      at_ = "after step " + std::to_string(n + 1) + " (" + Describe(steps[n]) + ")";
      const bool fullScreen = all_->form.FullScreen;
      Do(steps[n]);
      // A switch starts the beat afresh, as the twin's timer is made to.
      if (all_->form.FullScreen != fullScreen) {
        twin_->gameTimer.SetEnabled(false);
        twin_->gameTimer.SetEnabled(!twin_->form.Paused);
      }
      Expect(all_->core.Running(), "the loop ended");
      const std::string game = GameState(all_->form);
      const std::string twin = GameState(twin_->form);
      Expect(game == twin, "the game went another way than its twin:\n  " + game + "\n  " + twin);
      if (!all_->core.Focused())
        Expect(all_->keys.States().none(), "held without the focus: " + Names(all_->keys.States()));
    }
  }

 private:
  void Expect(bool holds, const std::string& what) const {
    if (!holds) RC_FAIL(what + "\n  " + at_);
  }

  // A pad as the player left it: what it reads, and whether it has been read at rest since it
  // was plugged in.
  struct Pad {
    std::int64_t id = 0;
    PadReading reading;
    bool rested = false;
  };

  void PadsChanged() {
    for (World* w : {all_.get(), twin_.get()}) {
      w->keys.pads.clear();
      for (const Pad& pad : pads_) w->keys.pads.push_back({pad.id, pad.reading});
    }
  }

  bool Down(const std::string& name) const { return all_->keys.down.contains(name); }
  bool KeyDownAnywhere(VirtualKey key) const {
    return std::ranges::any_of(all_->keys.down, [key](const auto& d) { return d.second == key; });
  }

  // A press as both games see it; the twin only when it is the game's.
  void Press(const Source& source, bool hold) {
    const std::string name = source.name;
    // One key of the system's is one source: the same key from two sources is left out.
    if (Down(name) || KeyDownAnywhere(source.key)) return;
    const bool alt = altDown_ || source.alt;
    all_->keys.down[name] = source.key;
    all_->core.KeyDown(source.key, TShiftState{.Alt = alt}, false);
    if (!alt) {
      twin_->keys.down[name] = source.key;
      twin_->core.KeyDown(source.key, {}, false);
      if (twin_->core.Focused()) tapped_ |= StatesOf(source.key);
    }
    last_ = hold ? name : "";
    lastAlt_ = alt;
    if (!hold) Release(name);
  }

  // A key tapped for its command.
  void Command(VirtualKey key, TShiftState shift) {
    last_.clear();
    for (World* w : {all_.get(), twin_.get()}) w->core.KeyDown(key, shift, false);
    if (twin_->core.Focused()) tapped_ |= StatesOf(key);
  }

  void Release(const std::string& name) {
    all_->keys.down.erase(name);
    twin_->keys.down.erase(name);
    if (last_ == name) last_.clear();
  }

  void Do(const Step& step) {
    World& all = *all_;
    World& twin = *twin_;
    switch (step.op) {
      case Op::Press:
        Press(Sources[step.a % Sources.size()], step.b != 0);
        break;
      case Op::Release:
        Release(Sources[step.a % Sources.size()].name);
        break;
      case Op::Repeat:
        if (last_.empty()) break;
        all.core.KeyDown(all.keys.down.at(last_), TShiftState{.Alt = altDown_}, true);
        if (!lastAlt_) twin.core.KeyDown(twin.keys.down.at(last_), {}, true);
        break;
      case Op::AltDown:
        if (altDown_) break;
        altDown_ = true;
        last_.clear();
        all.core.KeyDown(VK_MENU, TShiftState{.Alt = true}, false);
        break;
      case Op::AltUp:
        altDown_ = false;
        break;
      case Op::Pause:
        Command(VK_Letter('P'), TShiftState{.Ctrl = true});
        break;
      case Op::NewGame:
        Command(VK_F2, {});
        break;
      case Op::Help:
        Command(VK_F1, {});
        break;
      case Op::Toolbar: {
        const auto button = static_cast<ToolbarButton>(step.a % ToolbarButtonCount);
        // In full screen the strip is gone; Exit would end the run.
        if (all.form.FullScreen || button == ToolbarButton::Exit) break;
        all.Click(button);
        if (button != ToolbarButton::FullScreen) twin.Click(button);
        break;
      }
      case Op::FocusOut:
      case Op::FocusIn: {
        const bool focused = step.op == Op::FocusIn;
        if (focused != twin.core.Focused()) tapped_.reset();
        if (!focused) {
          // The system reports no key of a window without the focus; those held are let go
          // as far as the game can know.
          all.keys.down.clear();
          twin.keys.down.clear();
          last_.clear();
          altDown_ = false;
        }
        for (World* w : {&all, &twin}) w->core.SetFocus(focused);
        break;
      }
      case Op::LeaveFullScreen:
        if (all.form.FullScreen) all.core.Guard([&] { all.form.ToggleFullScreen(); });
        break;
      case Op::Resize:
        all.host.scale = 1 + step.a % 2;
        all.host.display = step.a % 3 == 0 ? std::array{1920, 1200} : std::array{1024, 768};
        break;
      case Op::PadPlug: {
        if (pads_.size() == 3) break;
        Pad pad;
        pad.id = ++padsPlugged_;
        pad.reading.x = step.a % 3 == 1 ? -32768 : 0;
        pad.reading.buttons[0] = step.a % 3 == 2;
        pads_.push_back(pad);
        PadsChanged();
        break;
      }
      case Op::PadInput:
        if (step.a % 3 >= static_cast<int>(pads_.size())) break;
        pads_[step.a % 3].reading = PadDoing(step.a / 3 % 6);
        PadsChanged();
        break;
      case Op::PadPull:
        if (step.a % 3 >= static_cast<int>(pads_.size())) break;
        pads_.erase(pads_.begin() + step.a % 3);
        PadsChanged();
        break;
      case Op::Wait:
        Wait(static_cast<std::uint64_t>(step.a));
        break;
    }
  }

  void Wait(std::uint64_t ms) {
    const std::uint64_t from = simNow;
    const std::size_t readsBefore = all_->reads.reads.size();
    std::size_t seen = readsBefore;
    all_->Run(ms, waitWakesForInput_, [&](bool wasFalling, bool presented) {
      if (wasFalling) Expect(all_->reads.reads.size() > seen, "a falling tick read no input");
      seen = all_->reads.reads.size();
      if (presented) CheckPicture();
    });
    simNow = from;
    const std::size_t twinBefore = twin_->reads.reads.size();
    const int polls = twin_->keys.polls;
    twin_->Run(ms, waitWakesForInput_, [](bool, bool) {});
    // Every read is what the player held and tapped since the read before, as the game's,
    // and what the pads that have rested since they were plugged in hold.
    InputStates padsHeld;
    for (const Pad& pad : pads_)
      if (pad.rested) padsHeld |= PadStates(pad.reading);
    for (std::size_t n = twinBefore; n < twin_->reads.reads.size(); ++n) {
      InputStates expected = tapped_ | padsHeld;
      for (const auto& [name, key] : twin_->keys.down) expected |= StatesOf(key);
      if (!twin_->core.Focused()) expected.reset();
      Expect(twin_->reads.reads[n] == expected, "the twin read " + Names(twin_->reads.reads[n]) +
                                                    " where the player gave " + Names(expected));
      tapped_.reset();
    }
    if (twin_->keys.polls != polls)
      for (Pad& pad : pads_) pad.rested = pad.rested || PadStates(pad.reading).none();
    Expect(all_->reads.reads.size() == twin_->reads.reads.size(), "the twins read unequally often");
    for (std::size_t n = readsBefore; n < all_->reads.reads.size(); ++n)
      Expect(all_->reads.reads[n] == twin_->reads.reads[n],
             "the game read " + Names(all_->reads.reads[n]) + " where its twin read " +
                 Names(twin_->reads.reads[n]));
  }

  void CheckPicture() {
    const TMainForm& form = all_->form;
    using enum TGameState;
    const TGameState state = form.Game.GameState;
    if (state == gsTitle || state == gsHelp) return;
    const std::vector<Pixel>& shown = all_->surface.LastPresented();
    const bool fresh = shown == FreshPaint(form, state == gsFalling) ||
                       (state == gsFalling && shown == FreshPaint(form, false));
    Expect(fresh, "the picture is not a fresh paint of the state " + GameState(form));
  }

  bool waitWakesForInput_;
  std::unique_ptr<World> all_;
  std::unique_ptr<World> twin_;
  std::string at_;
  bool altDown_ = false;
  std::string last_;  // the source that repeats
  bool lastAlt_ = false;
  InputStates tapped_;  // the game's presses since the twin's last read
  std::vector<Pad> pads_;
  std::int64_t padsPlugged_ = 0;
};

RC_GTEST_PROP(LoopSimulation, WindowCommandsLeaveTheGameAloneAndEveryPressReachesIt,
              (const std::vector<Step>& steps, bool waitWakesForInput)) {
  Simulation simulation(waitWakesForInput);
  simulation.Play(steps);
}

}  // namespace
}  // namespace velmira
