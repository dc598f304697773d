/*
 * Turns script lines into calls on a game form with in-memory devices, and writes one JSON line
 * per timer interval or other event. Leading preset lines gather in a ReplayPreset; the first
 * other line builds the session, which then takes that line and those after it. Sounds played and
 * values stored collect in lists that each report prints and then clears, so a line shows only
 * what happened since the one before. Malformed input is thrown as ReplayError up to RunReplay,
 * which turns it into exit status 2.
 */
#include "replay.h"

#include <charconv>
#include <cstdint>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "assets/catalogue.h"
#include "game/main_form.h"
#include "platform/memory/memory_platform.h"
#ifndef _WIN32
#include "platform/posix/file_settings.h"
#endif
#include "recording_store.h"
#include "replay_json.h"

namespace velmira {

// Splits on runs of white space. A blank line gives an empty list, which callers must rule out
// before they read the first word.
std::vector<std::string> Words(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

namespace {

// 64 bits on every system: long has only 32 on Windows and WebAssembly, too few for a seed.
std::int64_t ParseNumber(const std::string& word, std::int64_t low, std::int64_t high) {
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), value);
  // The whole word must be used up: "12x" stops at the x and is refused. A value too big for 64
  // bits is reported through ec.
  if (ec != std::errc{} || end != word.data() + word.size() || value < low || value > high)
    throw ReplayError{"expected a number from " + std::to_string(low) + " to " +
                      std::to_string(high) + ", got '" + word + "'"};
  return value;
}

// The counts include the verb, so 2 means one argument.
void ExpectCount(const std::vector<std::string>& w, std::size_t low, std::size_t high) {
  if (w.size() < low || w.size() > high) throw ReplayError{"wrong number of words"};
}

// Case matters: "P" is a key, while "p" gives nullopt.
std::optional<VirtualKey> KeyByName(const std::string& name) {
  static const std::pair<const char*, VirtualKey> named[] = {
      {"F1", VK_F1},         {"F2", VK_F2},        {"Enter", VK_RETURN}, {"Space", VK_SPACE},
      {"Escape", VK_ESCAPE}, {"Up", VK_UP},        {"Down", VK_DOWN},    {"Left", VK_LEFT},
      {"Right", VK_RIGHT},   {"Ctrl", VK_CONTROL}, {"Alt", VK_MENU},     {"Shift", VK_SHIFT},
  };
  for (const auto& [n, key] : named)
    if (name == n) return key;
  if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') return VK_Letter(name[0]);
  return std::nullopt;
}

// Writes a binary PPM: a text header, then red, green and blue bytes for each pixel. A pixel of
// 0x00FF8000 becomes 255, 128, 0.
void WritePpm(const std::string& path, const Pixel* pixels, int width, int height) {
  std::ofstream out(path, std::ios::binary);
  if (!out) throw ReplayError{"cannot write " + path};
  out << "P6\n" << width << ' ' << height << "\n255\n";
  std::vector<char> row(static_cast<std::size_t>(width) * 3);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      const Pixel p = pixels[static_cast<std::size_t>(y) * width + x];
      row[x * 3] = static_cast<char>((p >> 16) & 0xFF);
      row[x * 3 + 1] = static_cast<char>((p >> 8) & 0xFF);
      row[x * 3 + 2] = static_cast<char>(p & 0xFF);
    }
    out.write(row.data(), static_cast<std::streamsize>(row.size()));
  }
  if (!out) throw ReplayError{"cannot write " + path};
}

}  // namespace

class ReplaySession::Impl {
 public:
  Impl(const ReplayPreset& preset, std::ostream& out)
      : out_(out),
        store_(MakeStore(preset)),
        form_(memory_.Pieces(store_), assets_, FormConfig{preset.seed, VELMIRA_WEB_ADDRESS}) {
    // Start-up runs with the preset values already in the store. What it plays or writes is
    // cleared afterwards, so the first report lists only its own event's effects.
    form_.FormCreate();
    store_.written.clear();
    memory_.sound.played.clear();
  }

  bool Run(const std::vector<std::string>& w, const std::string& line);

  IntervalObserver observer;
  TMainForm& Form() { return form_; }

 private:
  RecordingStore MakeStore(const ReplayPreset& preset);
  void Interval();
  void Report(const std::string& event, int presents);
  void Click(const std::string& what);

  std::ostream& out_;
  // Members are built in the order declared here. MakeStore fills memory_, and the form is handed
  // pieces of memory_ together with store_ and assets_, so form_ has to stay after all three.
  MemoryPlatform memory_;
  RecordingStore store_;
  AssetCatalogue assets_;
  TMainForm form_;
  bool active_ = true;
  long ticks_ = 0;
};

// Puts the preset values in place before the form exists. They go straight to the underlying
// store, not through the recording wrapper, so they never show up as written by the game.
RecordingStore ReplaySession::Impl::MakeStore(const ReplayPreset& preset) {
  if (preset.storeDir) {
#ifdef _WIN32
    // The settings file is the Linux store; on Windows the game keeps its values in the registry.
    throw ReplayError{"store: a settings folder is not available on Windows"};
#else
    auto store = MakeFileSettingsStore(*preset.storeDir);
    // With neither value preset, no key is opened here and the folder's own values stand.
    if (preset.hiScore || preset.sound) {
      if (auto key = store->OpenKey(true)) {
        if (preset.hiScore) key->WriteInteger("HiScore", *preset.hiScore);
        if (preset.sound) key->WriteInteger("Sound", *preset.sound ? 1 : 0);
      }
    }
    return RecordingStore(std::move(store));
#endif
  }
  if (preset.hiScore) memory_.store.values["HiScore"] = {true, *preset.hiScore};
  if (preset.sound) memory_.store.values["Sound"] = {true, *preset.sound ? 1 : 0};
  // Tests whether a preset was given, not its value: "hiscore 0" or "sound off" still makes the
  // key exist.
  memory_.store.keyExists = preset.hiScore || preset.sound;
  // This store is borrowed from memory_, while the folder store above is handed over to the
  // wrapper to own.
  return RecordingStore(memory_.store);
}

// Without focus or with the timer off, the game timer step is skipped, but the toolbar still idles
// and the interval is still counted and reported.
void ReplaySession::Impl::Interval() {
  ++ticks_;
  const int before = memory_.surface.presents;
  if (memory_.timer.Enabled() && active_) form_.GameTimerTimer(1);
  form_.ToolbarIdle(static_cast<int>(TimerInterval));
  // Frames are the growth of the surface's running count: 5 before and 6 after gives 1. The
  // observer is called before the report clears the sound and storage lists.
  if (observer) observer(form_, memory_.surface.presents - before);
  Report("tick", memory_.surface.presents - before);
}

void ReplaySession::Impl::Report(const std::string& event, int presents) {
  ReplayState s{form_,
                event,
                ticks_,
                presents,
                memory_.sound.played,
                store_.written,
                memory_.timer.Enabled()};
  // The state holds references to the live lists, so they must be written out before they are
  // cleared.
  WriteStateJson(out_, s);
  memory_.sound.played.clear();
  store_.written.clear();
}

void ReplaySession::Impl::Click(const std::string& what) {
  if (what == "start")
    form_.StartButtonClick();
  else if (what == "pause")
    form_.PauseButtonClick();
  else if (what == "fullscreen")
    form_.FullScreenButtonClick();
  else if (what == "sound")
    form_.SoundButtonClick();
  else if (what == "help")
    form_.HelpButtonClick();
  else if (what == "exit")
    form_.ExitButtonClick();
  else
    throw ReplayError{"unknown button '" + what + "'"};
}

// Expects at least one word. Ticks return early because each interval reports itself; the other
// verbs go on to the shared close check and report at the end.
bool ReplaySession::Impl::Run(const std::vector<std::string>& w, const std::string& line) {
  const std::string& verb = w[0];
  FalzoraEngine& game = form_.Game;
  if (verb == "tick") {
    ExpectCount(w, 1, 2);
    // A bare "tick" runs one interval, "tick 3" prints three lines and "tick 0" prints none.
    const long n = w.size() == 2 ? ParseNumber(w[1], 0, 100000000) : 1;
    for (long i = 0; i < n; ++i) Interval();
    return true;
  }
  if (verb == "hold") {
    // Replaces the whole held set: "hold left" then "hold down" leaves only down, and a bare
    // "hold" lets go of everything. The set takes effect only once every word is known.
    InputStates held;
    for (std::size_t i = 1; i < w.size(); ++i) {
      if (w[i] == "up")
        held.set(InputUp);
      else if (w[i] == "down")
        held.set(InputDown);
      else if (w[i] == "left")
        held.set(InputLeft);
      else if (w[i] == "right")
        held.set(InputRight);
      else if (w[i] == "button1")
        held.set(InputButton1);
      else
        throw ReplayError{"unknown input '" + w[i] + "'"};
    }
    memory_.input.held = held;
  } else if (verb == "key") {
    ExpectCount(w, 2, 5);
    const auto key = KeyByName(w[1]);
    if (!key) throw ReplayError{"unknown key '" + w[1] + "'"};
    TShiftState shift;
    // A modifier key pressed alone arrives with its own modifier held.
    shift.Ctrl = *key == VK_CONTROL;
    shift.Alt = *key == VK_MENU;
    shift.Shift = *key == VK_SHIFT;
    // These words only add modifiers, so "key Alt ctrl" passes both Alt and Ctrl.
    for (std::size_t i = 2; i < w.size(); ++i) {
      if (w[i] == "ctrl")
        shift.Ctrl = true;
      else if (w[i] == "alt")
        shift.Alt = true;
      else if (w[i] == "shift")
        shift.Shift = true;
      else
        throw ReplayError{"unknown modifier '" + w[i] + "'"};
    }
    form_.FormKeyDown(*key, shift);
  } else if (verb == "click") {
    ExpectCount(w, 2, 2);
    Click(w[1]);
  } else if (verb == "mouse" || verb == "press" || verb == "toolbar-mouse" ||
             verb == "toolbar-press" || verb == "toolbar-release") {
    ExpectCount(w, 3, 3);
    // Negative values are allowed so that a script can put the pointer outside the area.
    const int x = static_cast<int>(ParseNumber(w[1], -100000, 100000));
    const int y = static_cast<int>(ParseNumber(w[2], -100000, 100000));
    if (verb == "mouse")
      form_.DXDrawMouseMove(x, y);
    else if (verb == "press")
      form_.DXDrawMouseDown(x, y);
    else if (verb == "toolbar-mouse")
      form_.ToolbarMouseMove(x, y);
    else if (verb == "toolbar-press")
      form_.ToolbarMouseDown(x, y);
    else
      form_.ToolbarMouseUp(x, y);
  } else if (verb == "focus") {
    // Interval reads active_, so ticks between "lost" and "gained" leave out the game timer step.
    ExpectCount(w, 2, 2);
    if (w[1] == "lost") {
      active_ = false;
      form_.AppDeactivate();
    } else if (w[1] == "gained") {
      active_ = true;
      form_.AppActivate();
    } else {
      throw ReplayError{"expected lost or gained"};
    }
  } else if (verb == "next") {
    ExpectCount(w, 2, 2);
    // Kind and shape are stored separately and must be changed together, or the next piece would
    // have one kind's number and another's blocks.
    game.NextKind = static_cast<std::uint8_t>(ParseNumber(w[1], 1, KindCount));
    game.NextShape = Shapes[game.NextKind];
  } else if (verb == "row") {
    ExpectCount(w, 3, 3);
    const int r = static_cast<int>(ParseNumber(w[1], 1, WellRows));
    if (w[2].size() != WellColumns) throw ReplayError{"a row has 10 cells"};
    // Cells run from column 1: "row 1 12........" puts 1 and 2 in the first two columns and
    // empties the other eight. Filling all ten removes nothing here, as only the cells are set.
    for (int c = 1; c <= WellColumns; ++c) {
      const char cell = w[2][c - 1];
      if (cell != '.' && (cell < '1' || cell > '7')) throw ReplayError{"cells are . or 1 to 7"};
      game.Board(c, r) = cell == '.' ? 0 : static_cast<std::uint8_t>(cell - '0');
    }
  } else if (verb == "frame") {
    ExpectCount(w, 2, 2);
    WritePpm(w[1], memory_.surface.LastPresented().data(), SurfaceWidth, SurfaceHeight);
  } else if (verb == "toolbar") {
    ExpectCount(w, 2, 2);
    // The toolbar is painted afresh into a strip of its own, not cut from the last presented
    // frame.
    std::vector<Pixel> strip(static_cast<std::size_t>(SurfaceWidth) * ToolbarHeight, 0);
    form_.PaintToolbar(PixelView{strip.data(), SurfaceWidth, ToolbarHeight, SurfaceWidth});
    WritePpm(w[1], strip.data(), SurfaceWidth, ToolbarHeight);
  } else {
    throw ReplayError{"unknown line"};
  }
  // A closed window runs the close handling, and the run ends with it.
  const bool closed = memory_.window.closed;
  if (closed) form_.FormCloseQuery();
  // Frames are counted only over timer intervals, so other events report 0. The event that closes
  // the window still gets its line before false ends the run.
  Report(line, 0);
  return !closed;
}

ReplaySession::ReplaySession(const ReplayPreset& preset, std::ostream& out)
    : impl_(std::make_unique<Impl>(preset, out)) {}
// Defined here because unique_ptr needs the complete Impl to destroy it, and the header only
// declares that class.
ReplaySession::~ReplaySession() = default;
bool ReplaySession::Run(const std::vector<std::string>& words, const std::string& line) {
  return impl_->Run(words, line);
}
void ReplaySession::OnInterval(IntervalObserver observer) {
  impl_->observer = std::move(observer);
}
const TMainForm& ReplaySession::Form() const {
  return impl_->Form();
}

// Returns false for any other verb and leaves the preset as it was, which tells RunReplay to start
// the session.
bool ReadPresetLine(const std::vector<std::string>& w, ReplayPreset& preset) {
  if (w[0] == "seed") {
    ExpectCount(w, 2, 2);
    preset.seed = static_cast<std::uint32_t>(ParseNumber(w[1], 0, 0xFFFFFFFF));
  } else if (w[0] == "hiscore") {
    ExpectCount(w, 2, 2);
    preset.hiScore = static_cast<std::int32_t>(ParseNumber(w[1], INT32_MIN, INT32_MAX));
  } else if (w[0] == "sound") {
    ExpectCount(w, 2, 2);
    if (w[1] != "on" && w[1] != "off") throw ReplayError{"expected on or off"};
    preset.sound = w[1] == "on";
  } else if (w[0] == "store") {
    // The folder must be a single word; a path with a space in it splits into more and is refused.
    ExpectCount(w, 2, 2);
    preset.storeDir = w[1];
  } else {
    return false;
  }
  return true;
}

int RunReplay(std::istream& script, std::ostream& out, std::ostream& err) {
  ReplayPreset preset;
  std::unique_ptr<ReplaySession> replay;
  std::string line;
  long number = 0;
  try {
    while (std::getline(script, line)) {
      ++number;
      // Words would drop this carriage return anyway, but the whole line is echoed as the event,
      // where it would show as a trailing space.
      if (!line.empty() && line.back() == '\r') line.pop_back();
      const auto w = Words(line);
      if (w.empty() || w[0][0] == '#') continue;
      // Once a session exists, presets are no longer read: a later "seed 5" reaches Run and fails
      // as an unknown line. Before that, a repeated preset overwrites the earlier one.
      if (!replay) {
        if (ReadPresetLine(w, preset)) continue;
        replay = std::make_unique<ReplaySession>(preset, out);
      }
      if (!replay->Run(w, line)) return 0;
    }
  } catch (const ReplayError& e) {
    err << "velmira-replay: line " << number << ": " << e.message << ": " << line << '\n';
    return 2;
  }
  // A script with only presets and comments also ends here, having built no session and printed
  // nothing.
  return 0;
}

}  // namespace velmira
