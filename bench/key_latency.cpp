// Input to screen: how long from a key press of the left arrow to the picture that shows the
// piece moved. Run by scripts/bench-desktop against the game with bench/frame_probe.cpp in
// it and the game's window in front.
//
// Usage: velmira-key-latency PRESSES PROBE_LOG
//
// Each round sends F2 (a new game: one piece alone in the middle of the empty well), waits
// half a second and a part of a tick that differs from round to round, then presses the left arrow
// through XTEST as a keyboard would and lets it go again. Afterwards it reads the probe's log and
// prints the milliseconds from each press to the first picture in which the well's contents reach
// further left, then their median. Exits with 1 when a round has no such picture.
#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>
#include <X11/keysym.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <random>
#include <thread>
#include <vector>

namespace {

struct Frame {
  long long monotonic = 0;
  int wellLeft = -1;
};

long long Now() {
  timespec time{};
  clock_gettime(CLOCK_MONOTONIC, &time);
  return static_cast<long long>(time.tv_sec) * 1000000000 + time.tv_nsec;
}

void Sleep(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void Key(Display* display, KeySym key, bool down) {
  XTestFakeKeyEvent(display, XKeysymToKeycode(display, key), down ? True : False, CurrentTime);
  XFlush(display);
}

std::vector<Frame> ReadLog(const char* path) {
  std::vector<Frame> frames;
  std::ifstream log(path);
  long long monotonic = 0, wall = 0;
  int drawn = 0, left = -1;
  while (log >> monotonic >> wall >> drawn >> left) frames.push_back({monotonic, left});
  return frames;
}

// Milliseconds from the press to the first picture showing the piece further left; negative
// when there is none.
double Latency(const std::vector<Frame>& frames, long long press) {
  int before = -1;
  for (const Frame& frame : frames) {
    if (frame.monotonic < press) {
      before = frame.wellLeft;
      continue;
    }
    if (before >= 0 && frame.wellLeft >= 0 && frame.wellLeft < before)
      return static_cast<double>(frame.monotonic - press) / 1e6;
  }
  return -1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s PRESSES PROBE_LOG\n", argv[0]);
    return 2;
  }
  const int rounds = std::atoi(argv[1]);
  Display* display = XOpenDisplay(nullptr);
  int event = 0, error = 0, major = 0, minor = 0;
  if (!display || !XTestQueryExtension(display, &event, &error, &major, &minor)) {
    std::fprintf(stderr, "key-latency: no X display with XTEST\n");
    return 2;
  }
  std::vector<long long> presses;
  // Presses fall anywhere between two ticks, as a player's do; the same way in every run.
  std::mt19937 random(7);
  std::uniform_int_distribution<int> phase(0, 49);
  for (int round = 0; round < rounds; ++round) {
    Key(display, XK_F2, true);
    Key(display, XK_F2, false);
    Sleep(500 + phase(random));
    presses.push_back(Now());
    Key(display, XK_Left, true);
    Sleep(150);
    Key(display, XK_Left, false);
    Sleep(150);
  }
  XCloseDisplay(display);
  Sleep(200);

  const std::vector<Frame> frames = ReadLog(argv[2]);
  std::vector<double> latencies;
  for (long long press : presses) {
    const double ms = Latency(frames, press);
    if (ms < 0) {
      std::fprintf(stderr, "key-latency: no picture showed the piece moved\n");
      return 1;
    }
    latencies.push_back(ms);
    std::printf("%.1f ", ms);
  }
  std::sort(latencies.begin(), latencies.end());
  const std::size_t n = latencies.size();
  const double median = n % 2 ? latencies[n / 2] : (latencies[n / 2 - 1] + latencies[n / 2]) / 2;
  std::printf("\nmedian %.1f\n", median);
  return 0;
}
