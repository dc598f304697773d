#include "platform/shared/window_place.h"

#include <algorithm>
#include <limits>
#include <vector>

namespace velmira {

namespace {

// The height of the strip that must be on a display for the window to be moved by hand.
constexpr int TitleBarHeight = 30;

// How far apart two rectangles are, squared; 0 when they touch or overlap. In a double: a
// place near the ends of int lies about 2^32 pixels from a display, whose square and sum no
// integer type holds; the nearest of a few displays is told apart all the same.
double Gap(const DesktopRect& a, const DesktopRect& b) {
  const auto apart = [](long long from, long long to, long long start, long long end) {
    return static_cast<double>(std::max({0LL, start - to, from - end}));
  };
  const double dx = apart(a.x, RightOf(a), b.x, RightOf(b));
  const double dy = apart(a.y, BottomOf(a), b.y, BottomOf(b));
  return dx * dx + dy * dy;
}

int Within(int value, int low, int size, int extent) {
  const long long last = static_cast<long long>(low) + size - extent;
  return static_cast<int>(std::max<long long>(low, std::min<long long>(value, last)));
}

// The display a window at this place belongs to: the first its title bar lies on, or else the
// nearest; none where no display has an area.
const DesktopRect* DisplayOf(const DesktopRect& window, std::span<const DesktopRect> displays,
                             bool& onIt) {
  const DesktopRect titleBar{window.x, window.y, window.width, TitleBarHeight};
  const DesktopRect* nearest = nullptr;
  double nearestGap = std::numeric_limits<double>::infinity();
  onIt = false;
  for (const DesktopRect& display : displays) {
    if (Overlap(titleBar, display)) {
      onIt = true;
      return &display;
    }
    if (display.width <= 0 || display.height <= 0) continue;
    if (const double gap = Gap(window, display); gap < nearestGap) {
      nearestGap = gap;
      nearest = &display;
    }
  }
  return nearest;
}

// A client size and its frame as an outer size, held in an int however large the parts.
int Outer(int client, int frame) {
  return static_cast<int>(
      std::min<long long>(std::numeric_limits<int>::max(), static_cast<long long>(client) + frame));
}

// No display known: no work area to keep the window inside, but no window that large either.
constexpr int LargestUnknown = 1 << 14;

int Limited(int wanted, int smallest, int work, int frame) {
  const long long room = static_cast<long long>(work) - std::max(0, frame);
  return static_cast<int>(
      std::clamp<long long>(wanted, smallest, std::max<long long>(smallest, room)));
}

// Of the outer size PlaceOnDisplays is given, the title bar's guess where no frame is known.
int FrameHeight(ClientSize frame) {
  return std::max(frame.height, TitleBarHeight);
}

}  // namespace

DesktopPoint PlaceOnDisplays(int left, int top, int width, int height,
                             std::span<const DesktopRect> displays) {
  bool onIt = false;
  const DesktopRect* display = DisplayOf({left, top, width, height}, displays, onIt);
  if (onIt || !display) return {left, top};
  return {Within(left, display->x, display->width, width),
          Within(top, display->y, display->height, height)};
}

ClientSize SmallestClient(ClientSize picture) {
  // The toolbar's buttons still show apart.
  constexpr int Width = 320;
  if (picture.width <= 0 || picture.height <= 0) return {Width, Width};
  return {Width, static_cast<int>(static_cast<long long>(Width) * picture.height / picture.width)};
}

WindowPlace::WindowPlace(ClientSize opening, ClientSize smallest)
    : smallest_(smallest), own_(opening), wanted_(opening) {
  Ask(opening);
}

void WindowPlace::WantClientSize(int width, int height) {
  wanted_ = {width, height};
}

ClientSize WindowPlace::Fit(DesktopPoint corner, ClientSize frame,
                            std::span<const DesktopDisplay> displays) {
  std::vector<DesktopRect> bounds;
  for (const DesktopDisplay& display : displays) bounds.push_back(display.bounds);
  bool onIt = false;
  const DesktopRect* at = DisplayOf({corner.x, corner.y, Outer(wanted_.width, frame.width),
                                     Outer(wanted_.height, FrameHeight(frame))},
                                    bounds, onIt);
  const DesktopRect work = at ? displays[static_cast<std::size_t>(at - bounds.data())].work
                              : DesktopRect{0, 0, LargestUnknown, LargestUnknown};
  const ClientSize client{
      Limited(wanted_.width, smallest_.width, work.width, frame.width),
      Limited(wanted_.height, smallest_.height, work.height, FrameHeight(frame))};
  own_ = client;
  maybeMaximisedSize_ = false;
  Ask(client);
  return client;
}

WindowPlace::Opening WindowPlace::Open(DesktopPoint now, ClientSize frame,
                                       std::span<const DesktopDisplay> displays) {
  Opening opening;
  const bool placeWanted = wantedLeft_ || wantedTop_;
  const DesktopPoint wanted{wantedLeft_.value_or(now.x), wantedTop_.value_or(now.y)};
  opening.client = Fit(wanted, frame, displays);
  if (placeWanted) {
    std::vector<DesktopRect> bounds;
    for (const DesktopDisplay& display : displays) bounds.push_back(display.bounds);
    opening.corner = PlaceOnDisplays(wanted.x, wanted.y, Outer(opening.client.width, frame.width),
                                     Outer(opening.client.height, FrameHeight(frame)), bounds);
  }
  // The place the window opened at is kept for a system that tells none; where none was
  // wanted, the system placed it and there is nothing to keep.
  if (opening.corner) {
    wantedLeft_ = opening.corner->x;
    wantedTop_ = opening.corner->y;
  }
  shown_ = true;
  return opening;
}

void WindowPlace::Reported(ClientSize client, WindowShape shape) {
  if (shape == WindowShape::Normal && !ownFullScreen_) {
    if (client != own_) {
      ownBefore_ = own_;
      own_ = client;
    }
    lastReportPlain_ = true;
    maybeMaximisedSize_ = false;
    return;
  }
  if (shape != WindowShape::Minimised) {
    // The size told while the window still counted as plain may have been the maximised one;
    // it was the player's after all when the maximised size comes only now.
    if (lastReportPlain_ && client == own_)
      maybeMaximisedSize_ = true;
    else if (maybeMaximisedSize_ && client != own_)
      maybeMaximisedSize_ = false;
  }
  lastReportPlain_ = false;
}

void WindowPlace::FullScreenEnds() {
  ownFullScreen_ = false;
  Ask(Own());
}

void WindowPlace::Ask(ClientSize client) {
  asked_ = client;
  fitsLeft_ = 2;
}

std::optional<ClientSize> WindowPlace::Shortfall(ClientSize client) {
  // A frame drawn thicker takes a few pixels; the player's resizing takes more.
  constexpr int FrameSlack = 32;
  if (!asked_ || fitsLeft_ <= 0) return std::nullopt;
  const long long wide = static_cast<long long>(asked_->width) - client.width;
  const long long high = static_cast<long long>(asked_->height) - client.height;
  if ((wide == 0 && high == 0) || wide < -FrameSlack || wide > FrameSlack || high < -FrameSlack ||
      high > FrameSlack)
    return std::nullopt;
  --fitsLeft_;
  return ClientSize{static_cast<int>(wide), static_cast<int>(high)};
}

std::optional<DesktopPoint> WindowPlace::Corner(std::optional<DesktopPoint> reported) const {
  if (shown_ && reported) return *reported;
  if (!wantedLeft_ && !wantedTop_) return reported;
  const DesktopPoint system = reported.value_or(DesktopPoint{});
  return DesktopPoint{wantedLeft_.value_or(system.x), wantedTop_.value_or(system.y)};
}

int DesktopWindow::Left() const {
  return place_.Corner(ReportedCorner()).value_or(DesktopPoint{}).x;
}

int DesktopWindow::Top() const {
  return place_.Corner(ReportedCorner()).value_or(DesktopPoint{}).y;
}

bool DesktopWindow::HasPlace() const {
  return place_.Corner(ReportedCorner()).has_value();
}

void DesktopWindow::SetLeft(int left) {
  place_.WantLeft(left);
  if (place_.Shown()) MoveOuterTo(left, Top());
}

void DesktopWindow::SetTop(int top) {
  place_.WantTop(top);
  if (place_.Shown()) MoveOuterTo(Left(), top);
}

void DesktopWindow::SetClientSize(int width, int height) {
  place_.WantClientSize(width, height);
  if (!place_.Shown()) return;  // given with the place, on its display
  AskClient(place_.Fit({Left(), Top()}, FrameNow(), DisplaysNow()));
}

// Moved first: a display of another scale rescales the size the window was made with there,
// and the wanted size, in that display's pixels, is given after it, with its frame.
WindowPlace::Opening DesktopWindow::OpenAtWantedPlace(DesktopPoint now) {
  const WindowPlace::Opening opening = place_.Open(now, FrameNow(), DisplaysNow());
  if (opening.corner) MoveOuterTo(opening.corner->x, opening.corner->y);
  AskClient(opening.client);
  return opening;
}

void DesktopWindow::ToolbarChanged() {
  if (toolbarListener_) toolbarListener_();
}

bool DesktopWindow::TakeCloseRequest() {
  const bool requested = closeRequested_;
  closeRequested_ = false;
  return requested;
}

}  // namespace velmira
