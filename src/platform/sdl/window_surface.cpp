/*
 * Lets the game paint into one client picture, the toolbar strip above the surface, and sends the
 * changed areas to the display. Rebuild decides where that picture lives and Client() hands out
 * the one in use; PresentChanged and ToolbarChanged paint the hint over it, then pass areas in
 * client coordinates to Show. Two copies without the hint, strip_ and frame_, stand behind it:
 * Rebuild refills a new picture from them and RepaintHint finds the hint by comparing. frame_ may
 * lag in stale tiles, so CatchUp runs before the picture is replaced or compared with frame_.
 */
#include "platform/sdl/window_surface.h"

#include <algorithm>
#include <iostream>

#include "platform/sdl/sdl_window.h"

namespace velmira {

namespace {

PixelView ViewOf(std::vector<Pixel>& pixels, int height) {
  return PixelView{pixels.data(), SurfaceWidth, height, SurfaceWidth};
}

long long Covered(std::span<const PixelRect> areas) {
  long long pixels = 0;
  for (const PixelRect& area : areas) pixels += AreaOf(area);
  return pixels;
}

// Goes row by row because the two pitches can differ: the window's rows may be wider than the
// picture.
void Keep(PixelView fresh, PixelView kept) {
  for (int y = 0; y < fresh.height; ++y) std::copy_n(fresh.Row(y), fresh.width, kept.Row(y));
}

}  // namespace

WindowSurface::WindowSurface(SdlMainWindow& window)
    : window_(window),
      frame_(static_cast<std::size_t>(SurfaceWidth) * SurfaceHeight, 0),
      strip_(static_cast<std::size_t>(SurfaceWidth) * ToolbarHeight, 0) {
  window_.SetToolbarListener([this] { ToolbarChanged(); });
}

WindowSurface::~WindowSurface() {
  // The listener captures this, so it is taken out before the members go.
  window_.SetToolbarListener({});
  if (ownSurface_) SDL_FreeSurface(ownSurface_);
}

// The server's picture comes first, then Wayland's, then the window's pixels or own_; with direct_
// set it reads screen_, which must not be null then.
PixelView WindowSurface::Client() {
  if (server_) return server_->Pixels();
  if (wayland_) return wayland_->Pixels();
  const int height = stripHeight_ + SurfaceHeight;
  if (!direct_) return ViewOf(own_, height);
  const int pitch = screen_->pitch / static_cast<int>(sizeof(Pixel));
  // The placement gives the surface's corner, so the client's lies stripHeight_ rows higher; pitch
  // counts pixels, as SDL's 4000 bytes are 1000 of them.
  Pixel* corner = static_cast<Pixel*>(screen_->pixels) +
                  static_cast<long>(Placement().top - stripHeight_) * pitch + Placement().left;
  return PixelView{corner, SurfaceWidth, height, pitch};
}

PixelView WindowSurface::Part(PixelView view, int top, int height) const {
  return PixelView{view.Row(top), view.width, height, view.pitch};
}

PixelView WindowSurface::BackSurface() {
  return Part(Client(), stripHeight_, SurfaceHeight);
}

bool WindowSurface::Initialize(bool fullScreen) {
  if (fullScreen && !window_.FullScreen() && !window_.EnterFullScreen()) return false;
  fullScreen_ = fullScreen;
  if (!fullScreen) {
    window_.LeaveFullScreen();
    window_.RestoreWindowedSize();
  }
  // Stays true even if Rebuild finds no pixels, so a later resize tries again.
  initialized_ = true;
  Rebuild();
  return CanDraw();
}

void WindowSurface::Rebuild() {
  CatchUp(nullptr);  // while the old pixels are still there
  server_.reset();
  // The compositor shows the old buffers until the new ones are committed.
  const std::unique_ptr<WaylandPicture> shown = std::move(wayland_);
  screen_ = nullptr;
  // Changed after CatchUp, which finds the surface's rows in the old picture by the old height.
  stripHeight_ = !fullScreen_ && window_.ToolbarShown() ? ToolbarHeight : 0;
  int width = 0;
  int height = 0;
  SDL_GetWindowSize(window_.Handle(), &width, &height);
  picture_.Place(width, height, stripHeight_, ClientPicture::Into::Space);
  const PictureFit& fit = picture_.Fit();
  // The server enlarges full screen by any factor and a window by a whole one; the game
  // reduces, and enlarges a window between whole factors, its strip and surface each alone.
  const bool serverEnlarges = fullScreen_ ? fit.filter != PictureFilter::Reduce
                                          : fit.filter == PictureFilter::Nearest && fit.factor > 1;
  if (serverEnlarges) server_ = ServerPicture::Create(window_.Handle(), Placement(), stripHeight_);
  // SDL's window surface on Wayland is drawn through OpenGL; once asked for, it stays.
  if (WaylandLink* link = window_.Wayland())
    wayland_ = WaylandPicture::Create(window_.Handle(), *link, stripHeight_);
  if (server_ || wayland_) {
    direct_ = false;
  } else if (!UseWindowPixels()) {
    return;
  }
  if (stripHeight_ > 0 && paintToolbar_) paintToolbar_(ViewOf(strip_, ToolbarHeight));
  // The old place means nothing in the new picture; emptied, it gives RepaintHint nothing to
  // erase.
  hint_ = {};
  const PixelRect client{0, 0, SurfaceWidth, stripHeight_ + SurfaceHeight};
  CopyClean(client);
  RepaintHint();
  if (server_) return server_->ShowAll();
  if (wayland_) return wayland_->ShowAll();
  Show({client});
  // Show sends just the picture's rectangles; this also brings out the black margin
  // UseWindowPixels filled.
  SDL_UpdateWindowSurface(window_.Handle());
}

bool WindowSurface::UseWindowPixels() {
  screen_ = SDL_GetWindowSurface(window_.Handle());
  if (!screen_) {
    std::cerr << "velmira: cannot draw in the window: " << SDL_GetError() << '\n';
    return false;
  }
  picture_.Place(screen_->w, screen_->h, stripHeight_, ClientPicture::Into::Space);
  const PictureFit& fit = picture_.Fit();
  const SurfacePlacement& placement = Placement();
  const int clientTop = placement.top - stripHeight_;
  // Direct painting needs the game's format, factor 1, rows that start on a whole pixel and a
  // client picture wholly inside the window, since Client() hands out its full width unclipped: at
  // left 250 the window must be at least 1050 wide.
  direct_ = screen_->format->format == SDL_PIXELFORMAT_RGB888 &&
            fit.filter == PictureFilter::Nearest && fit.factor == 1 && placement.left >= 0 &&
            clientTop >= 0 && placement.left + SurfaceWidth <= screen_->w &&
            placement.top + SurfaceHeight <= screen_->h &&
            screen_->pitch % static_cast<int>(sizeof(Pixel)) == 0;
  // Freed before own_ changes, because it points into own_'s memory instead of holding pixels.
  if (ownSurface_) SDL_FreeSurface(ownSurface_);
  ownSurface_ = nullptr;
  if (!direct_) {
    const int height = stripHeight_ + SurfaceHeight;
    own_.assign(static_cast<std::size_t>(SurfaceWidth) * height, 0);
    ownSurface_ = SDL_CreateRGBSurfaceWithFormatFrom(own_.data(), SurfaceWidth, height, 32,
                                                     SurfaceWidth * 4, SDL_PIXELFORMAT_RGB888);
    if (ownSurface_) SDL_SetSurfaceBlendMode(ownSurface_, SDL_BLENDMODE_NONE);
  }
  SDL_FillRect(screen_, nullptr, SDL_MapRGB(screen_->format, 0, 0, 0));
  return true;
}

// Rows are clamped to the picture but columns are not, so x and width must lie within it. With a
// strip of 40 rows, client row 45 comes from row 5 of frame_.
void WindowSurface::CopyClean(const PixelRect& area) {
  const PixelView client = Client();
  for (int y = std::max(area.y, 0); y < std::min(area.y + area.height, client.height); ++y) {
    const Pixel* source =
        y < stripHeight_
            ? strip_.data() + static_cast<std::size_t>(y) * SurfaceWidth
            : frame_.data() + static_cast<std::size_t>(y - stripHeight_) * SurfaceWidth;
    std::copy(source + area.x, source + area.x + area.width, client.Row(y) + area.x);
  }
}

// Needs frame_ caught up and the rest of the picture equal to the clean copies; otherwise a stale
// tile would be taken for part of the hint.
void WindowSurface::RepaintHint() {
  CopyClean(hint_);
  hint_ = {};
  if (stripHeight_ == 0 || !paintHint_) return;
  const PixelView client = Client();
  paintHint_(client);
  // The hint's place is wherever the picture now differs from the toolbar and the frame.
  hint_ = Union(DifferingArea(Part(client, 0, stripHeight_), ViewOf(strip_, ToolbarHeight)),
                Shifted(DifferingArea(Part(client, stripHeight_, SurfaceHeight),
                                      ViewOf(frame_, SurfaceHeight)),
                        stripHeight_));
}

void WindowSurface::ToolbarChanged() {
  if (paintToolbar_) paintToolbar_(ViewOf(strip_, ToolbarHeight));
  if (!CanDraw() || stripHeight_ == 0) return;
  CatchUp(nullptr);  // the hint is placed by where the picture differs from the kept frame
  // RepaintHint overwrites hint_, and the old place must go out as well, or a hint that moved or
  // vanished would stay on the display.
  const PixelRect before = hint_;
  const PixelRect strip{0, 0, SurfaceWidth, stripHeight_};
  CopyClean(strip);
  RepaintHint();
  Show({strip, before, hint_});
}

void WindowSurface::PresentChanged(std::span<const PixelRect> areas) {
  if (!CanDraw()) return;
  const PixelView client = Client();
  const PixelView back = Part(client, stripHeight_, SurfaceHeight);
  const PixelView kept = ViewOf(frame_, SurfaceHeight);
  std::vector<PixelRect> changed;
  bool underHint = false;  // the painting may have covered part of the hint
  // The limit is 800 x 600 / 4 = 120000 pixels, so a single 400 x 300 area is already compared.
  // The sum is taken before clipping.
  const bool small = Covered(areas) < SurfaceWidth * SurfaceHeight / 4;
  for (const PixelRect& given : areas) {
    const PixelRect area = Intersection(given, {0, 0, SurfaceWidth, SurfaceHeight});
    if (area.Empty()) continue;
    underHint = underHint || !Intersection(Shifted(area, stripHeight_), hint_).Empty();
    // Small areas go out whole: looking for their changes costs about what sending them does.
    // The kept frame catches up with them only when it is needed.
    if (small) {
      // While a hint shows, the copy is made now, before the hint is painted back over the area;
      // made later it would take hint pixels into frame_.
      if (hint_.Empty())
        MarkStale(area);
      else
        Keep(Inside(back, area), Inside(kept, area));
      changed.push_back(Shifted(area, stripHeight_));
      continue;
    }
    // CatchUp copies the new painting along with the old lag, so the comparison below would miss
    // changes in those tiles; they are added to changed here instead.
    if (anyStale_) CatchUp(&changed);
    for (const PixelRect& found : TakeChanges(Inside(back, area), Inside(kept, area)))
      changed.push_back(
          {found.x + area.x, found.y + area.y + stripHeight_, found.width, found.height});
  }
  // Painting that equals the kept frame yields no change and yet may have wiped hint pixels, so
  // underHint alone is reason to go on.
  if (changed.empty() && !underHint) return;
  // The painter's own areas are few and exact; the found ones may be many thin rows.
  LimitAreas(changed, small ? 128 : 32);
  if (!hint_.Empty() && paintHint_) {
    paintHint_(client);
    changed.push_back(hint_);
  }
  Show(std::move(changed));
}

// Takes a non-empty area inside the surface. The last pixel decides the last tile: x 30 and width
// 4 end at 33, marking columns 0 and 1.
void WindowSurface::MarkStale(const PixelRect& area) {
  for (int row = area.y / StaleTile; row <= (area.y + area.height - 1) / StaleTile; ++row)
    for (int column = area.x / StaleTile; column <= (area.x + area.width - 1) / StaleTile; ++column)
      stale_[static_cast<std::size_t>(row) * StaleColumns + column] = true;
  anyStale_ = true;
}

void WindowSurface::CatchUp(std::vector<PixelRect>* sent) {
  if (!anyStale_ || (!screen_ && !server_ && !wayland_)) return;
  const PixelView back = Part(Client(), stripHeight_, SurfaceHeight);
  const PixelView kept = ViewOf(frame_, SurfaceHeight);
  for (std::size_t at = 0; at < stale_.size(); ++at) {
    if (!stale_[at]) continue;
    stale_[at] = false;
    // With 25 columns, index 53 is column 3 of row 2, the tile at (96, 64); the bottom row starts
    // at 576 and is cut to 24 pixels high.
    const PixelRect tile =
        Intersection({static_cast<int>(at % StaleColumns) * StaleTile,
                      static_cast<int>(at / StaleColumns) * StaleTile, StaleTile, StaleTile},
                     {0, 0, SurfaceWidth, SurfaceHeight});
    Keep(Inside(back, tile), Inside(kept, tile));
    if (sent) sent->push_back(Shifted(tile, stripHeight_));
  }
  anyStale_ = false;
}

void WindowSurface::Show(std::vector<PixelRect> areas) {
  if (server_) return server_->Show(areas);
  if (wayland_) return wayland_->Show(areas);
  if (!screen_) return;
  const bool ownPixels = screen_->format->format == SDL_PIXELFORMAT_RGB888 &&
                         screen_->pitch % static_cast<int>(sizeof(Pixel)) == 0;
  const PixelView windowPixels{static_cast<Pixel*>(screen_->pixels), screen_->w, screen_->h,
                               screen_->pitch / static_cast<int>(sizeof(Pixel))};
  const PixelView own = ViewOf(own_, stripHeight_ + SurfaceHeight);
  std::vector<SDL_Rect> rects;
  const auto sent = [&](const PixelRect& made) {
    if (!made.Empty()) rects.push_back({made.x, made.y, made.width, made.height});
  };
  for (const PixelRect& area : areas) {
    if (direct_) {
      for (const ClientPicture::Part& part : picture_.Parts(area))
        sent(Intersection(part.shown, {0, 0, screen_->w, screen_->h}));
    } else if (ownPixels) {
      // Each game pixel fills its square, or its share between whole factors, several times
      // quicker than SDL's stretch (bench/scale_bench), which stays for the other formats.
      for (const PixelRect& made : picture_.Scale(own, area, windowPixels)) sent(made);
    } else {
      for (const ClientPicture::Part& part : picture_.Parts(area)) {
        if (part.area.Empty()) continue;
        SDL_Rect source{part.area.x, part.area.y, part.area.width, part.area.height};
        // SDL may write the clipped rectangle back into target, so what is sent comes from
        // part.shown.
        SDL_Rect target{part.shown.x, part.shown.y, part.shown.width, part.shown.height};
        if (ownSurface_) SDL_BlitScaled(ownSurface_, &source, screen_, &target);
        sent(Intersection(part.shown, {0, 0, screen_->w, screen_->h}));
      }
    }
  }
  if (!rects.empty())
    SDL_UpdateWindowSurfaceRects(window_.Handle(), rects.data(), static_cast<int>(rects.size()));
}

void WindowSurface::Exposed() {
  if (server_)
    server_->ShowAll();
  else if (wayland_)
    wayland_->ShowAll();
  else if (screen_)
    SDL_UpdateWindowSurface(window_.Handle());
}

void WindowSurface::TakeScaleChange() {
  WaylandLink* link = window_.Wayland();
  if (link && link->TakeScaleChange() && initialized_) Rebuild();
}

void WindowSurface::Resized() {
  if (initialized_) {
    Rebuild();
  } else {
    // Pictures outlive Finalize; what frame_ still lacks is saved before they are dropped, for the
    // next Initialize to draw from.
    CatchUp(nullptr);
    screen_ = nullptr;
    server_.reset();
    wayland_.reset();
  }
}

}  // namespace velmira
