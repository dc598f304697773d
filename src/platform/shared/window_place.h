#pragma once

// Where a desktop window opens when a place and size were stored for it, and what it keeps
// for the next start: the place, and the player's own client size through maximise and full
// screen.

#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "platform/pixels.h"
#include "platform/window.h"

namespace velmira {

// A display or a window on the desktop, in desktop pixels.
using DesktopRect = PixelRect;

struct DesktopPoint {
  int x = 0;
  int y = 0;
  bool operator==(const DesktopPoint&) const = default;
};

struct ClientSize {
  int width = 0;
  int height = 0;
  bool operator==(const ClientSize&) const = default;
};

// The outer corner for a window of this size stored at (left, top). The stored place stands
// while part of its title bar lies on a display. A place on no display (a monitor since
// unplugged, a damaged file) moves to the nearest display, as little as it takes to show the
// whole window, or its top-left part where the display is smaller. No displays: unchanged.
DesktopPoint PlaceOnDisplays(int left, int top, int width, int height,
                             std::span<const DesktopRect> displays);

// A display as the system tells it: all of it, and the part a window may fill (less panels
// and task bars).
struct DesktopDisplay {
  DesktopRect bounds;
  DesktopRect work;
};

// The smallest client area for a picture of this client size: the toolbar's buttons still
// apart, the picture's shape kept.
ClientSize SmallestClient(ClientSize picture);

// How the window stands when the system tells of a change.
enum class WindowShape { Normal, Maximised, Minimised, FullScreen };

// The place-keeping of one desktop window. The window tells it what the player and the system
// did; it answers where and how large to open, and what to store. Its sizes are client sizes,
// its places outer corners. A system that tells no window where it is (some desktops do not)
// leaves the place as it was wanted.
class WindowPlace {
 public:
  // opening: the client size the window was made with; smallest: the least it may take.
  WindowPlace(ClientSize opening, ClientSize smallest);

  // From the settings, before the window shows; a size after it shows is asked of the system
  // at once by the window.
  void WantLeft(int left) { wantedLeft_ = left; }
  void WantTop(int top) { wantedTop_ = top; }
  void WantClientSize(int width, int height);

  struct Opening {
    std::optional<DesktopPoint> corner;  // none: where the system put the hidden window
    ClientSize client;
  };
  // Where and how large to show the window: the wanted size no larger than the work area of
  // the display at the wanted place (frame: the outer size less the client size), and the
  // place moved onto a display when it lies on none. `now`: the hidden window's corner.
  Opening Open(DesktopPoint now, ClientSize frame, std::span<const DesktopDisplay> displays);
  // The wanted size to ask of the system once the window shows, on the display at `corner`.
  ClientSize Fit(DesktopPoint corner, ClientSize frame, std::span<const DesktopDisplay> displays);
  bool Shown() const { return shown_; }

  // The system's word on the window's client size: the player's own size follows it while
  // the window is neither maximised, minimised nor in full screen.
  void Reported(ClientSize client, WindowShape shape);
  // The player sizes the window by hand: the size asked for no longer stands.
  void PlayerSizes() { asked_.reset(); }
  // A full screen the window makes itself out of a plain window (a borderless one that
  // covers the monitor): what the system reports between these two is not the player's, and
  // the player's size is asked for again at the end.
  void FullScreenBegins() { ownFullScreen_ = true; }
  void FullScreenEnds();

  // What the window asked for and the system gave less or more of, by a few pixels (a frame
  // drawn thicker than the system's measure): how much to add to the outer size, at most
  // twice after each ask. None when it is as asked, the player resized, or it is far off.
  std::optional<ClientSize> Shortfall(ClientSize client);

  // The size to store and to come back to.
  ClientSize Own() const { return maybeMaximisedSize_ ? ownBefore_ : own_; }
  ClientSize Smallest() const { return smallest_; }
  // The outer corner to store: the one the system reports, or, where it reports none, the
  // place wanted for the window (before it shows, the wanted place stands either way); none
  // where neither is known.
  std::optional<DesktopPoint> Corner(std::optional<DesktopPoint> reported) const;

 private:
  void Ask(ClientSize client);

  std::optional<int> wantedLeft_;
  std::optional<int> wantedTop_;
  ClientSize smallest_;
  ClientSize own_;
  ClientSize wanted_;
  std::optional<ClientSize> asked_;
  int fitsLeft_ = 0;
  bool shown_ = false;
  bool ownFullScreen_ = false;
  // The last report while plain, and the own size before it: a desktop may tell the new
  // size of a maximised window before it tells that it is maximised.
  bool lastReportPlain_ = false;
  ClientSize ownBefore_;
  bool maybeMaximisedSize_ = false;
};

// What a desktop window does alike on every system: its place and the player's size kept by a
// WindowPlace, the toolbar's switch, and the close request. The system's window tells where it
// is and does the moving and sizing.
class DesktopWindow : public MainWindow {
 public:
  int Left() const override;
  int Top() const override;
  bool HasPlace() const override;
  void SetLeft(int left) override;
  void SetTop(int top) override;
  int ClientWidth() const override { return place_.Own().width; }
  int ClientHeight() const override { return place_.Own().height; }
  void SetClientSize(int width, int height) override;
  void ShowToolbar(bool shown) override { toolbarShown_ = shown; }
  void SetSurfaceBounds(int, int) override {}
  void ToolbarChanged() override;
  void Close() override { closeRequested_ = true; }

  bool ToolbarShown() const { return toolbarShown_; }
  void SetToolbarListener(std::function<void()> listener) {
    toolbarListener_ = std::move(listener);
  }
  // True once after Close() or the system's close command.
  bool TakeCloseRequest();

 protected:
  DesktopWindow(ClientSize opening, ClientSize smallest) : place_(opening, smallest) {}

  // Moves the hidden window, standing at `now`, to the wanted place and gives it the wanted
  // size on the display there; the window then shows itself.
  WindowPlace::Opening OpenAtWantedPlace(DesktopPoint now);

  // The outer corner as the system tells it; none where it tells none.
  virtual std::optional<DesktopPoint> ReportedCorner() const = 0;
  // The outer size less the client size, as the system has it or guesses it.
  virtual ClientSize FrameNow() const = 0;
  virtual std::vector<DesktopDisplay> DisplaysNow() const = 0;
  virtual void MoveOuterTo(int left, int top) = 0;
  virtual void AskClient(ClientSize client) = 0;

  WindowPlace place_;
  bool closeRequested_ = false;

 private:
  bool toolbarShown_ = true;
  std::function<void()> toolbarListener_;
};

}  // namespace velmira
