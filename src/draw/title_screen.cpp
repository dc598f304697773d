// The title screen with its sinking, spinning sprites, and the web link of both screens.

#include <algorithm>

#include "assets/catalogue.h"
#include "draw/pictures.h"
#include "draw/screen_state.h"
#include "draw/screens.h"
#include "platform/surface.h"

namespace velmira {

namespace {

constexpr std::string_view RightsNotice = VELMIRA_RIGHTS_NOTICE;
constexpr std::string_view VersionText = "v 1.0";
constexpr int LinkX = 400;
constexpr int LinkY = 580;
constexpr int TitleLeft = 200;
constexpr int TitleTop = 150;

// Sets the canvas up for the link and gives the link's rectangle, centred on (X, Y).
TRect PlaceWebLink(Canvas& c, const TWebLink& link, int X, int Y) {
  c.Font.Size = 10;
  c.Font.Bold = false;
  c.Font.Underline = link.Hover;
  c.Font.Color = PackRgb(0, link.Glow & 0xFF, 0);
  c.Brush.Style = TBrushStyle::bsClear;
  const int w = c.TextWidth(link.Text);
  const int h = c.TextHeight(link.Text);
  return TRect{X - w / 2, Y - h / 2, X + w / 2, Y + h / 2};
}

// The font of the title's notices, in their colour.
void SetNoticeFont(Canvas& c, Pixel colour) {
  c.Font.Bold = false;
  c.Font.Underline = false;
  c.Font.Color = colour;
  c.Font.Size = 8;
  c.Brush.Style = TBrushStyle::bsClear;
}

std::vector<PixelRect> Joined(std::vector<PixelRect> areas, const std::vector<PixelRect>& more) {
  areas.insert(areas.end(), more.begin(), more.end());
  return areas;
}

}  // namespace

void Screens::DrawTitle() {
  const bool canDraw = surface_.CanDraw();
  if (frame_.deferring) PaintDeferred(frame_.play.steps.size());
  Begin(Frame::Kind::Title);
  // The sprites move even on a frame that cannot be shown, keeping the draws in order; each
  // is drawn only after all have moved, which draws the same.
  for (TTitleSprite& sprite : screen_.TitleSprites) StepTitleSprite(sprite, random_);
  if (!canDraw) return;
  // The pieces' pictures are fetched while the boxes and the ground are worked out.
  unsigned asked = 0;
  for (const TTitleSprite& sprite : screen_.TitleSprites) {
    const int picture = sprite.Picture % TitlePicture;
    if (asked & (1U << picture)) continue;
    asked |= 1U << picture;
    if (const auto& indexed = indexedPieces_[picture]) Prefetch(*indexed, pieceAreas_[picture]);
  }
  TitleLook look = LookOfTitle();
  // The back surface still shows the title last presented: only what moved is painted again.
  // Goal: processor on the title at most 2.5 x the floor on the Linux desktop, 2 x under Wine
  // and in the page (5 x when painted whole).
  const TitleLook* shown = frame_.title ? &*frame_.title : heldTitle_ ? &*heldTitle_ : nullptr;
  if (shown && frame_.kind == Frame::Kind::Title) {
    std::vector<PixelRect> changes = TitleChanges(*shown, look);
    PaintTitle(changes);
    // The first routine of a frame, as on every tick, names just what it changed.
    if (frame_.areas.empty())
      frame_.areas = std::move(changes);
    else
      frame_.areas = Disjoint(Joined(std::move(frame_.areas), changes));
  } else {
    PaintTitle(std::nullopt);
    frame_.everywhere = true;
  }
  frame_.title = std::move(look);
}

TitleLook Screens::LookOfTitle() {
  TitleLook look;
  for (int k = 0; k < TitleSpriteCount; ++k) {
    const TTitleSprite& s = screen_.TitleSprites[k];
    look.sprites[k] = s;
    const int picture = s.Picture % TitlePicture;
    look.spriteBoxes[k] =
        RotatedPictureBox(assets_.Korvan(picture), pieceAreas_[picture], s.X, s.Y, s.Size, s.Angle);
  }
  const TWebLink& link = screen_.WebLink;
  look.linkVisible = link.Visible;
  look.linkHover = link.Hover;
  look.linkGlow = static_cast<std::uint8_t>(link.Glow & 0xFF);
  look.linkText = link.Text;
  if (link.Visible) {
    // Where the glyphs reach depends on the text and the underline, not on the glow.
    if (!linkReach_ || linkReach_->text != link.Text || linkReach_->hover != link.Hover) {
      Canvas measure(fonts_);
      const TRect place = PlaceWebLink(measure, link, LinkX, LinkY);
      linkReach_ =
          LinkReach{link.Text, link.Hover, measure.TextBox(place.Left, place.Top, link.Text)};
    }
    look.linkBox = linkReach_->box;
  }
  return look;
}

void Screens::PaintTitle(std::optional<std::span<const PixelRect>> areas) {
  const Picture& title = assets_.Korvan(TitlePicture);
  if (!areas) {
    FillBlack();
  } else {
    // Where the title picture is copied over the ground, black would not last.
    const PixelView view = surface_.BackSurface();
    const auto fill = [&](int left, int top, int right, int bottom) {
      if (left >= right) return;
      for (int y = top; y < bottom; ++y) std::fill_n(view.Row(y) + left, right - left, Pixel{0});
    };
    for (const PixelRect& a : *areas) {
      const int right = a.x + a.width, bottom = a.y + a.height;
      const int top = std::clamp(TitleTop, a.y, bottom);
      const int low = std::clamp(TitleTop + title.height, a.y, bottom);
      fill(a.x, a.y, right, top);
      fill(a.x, low, right, bottom);
      fill(a.x, top, std::min(right, TitleLeft), low);
      fill(std::max(a.x, TitleLeft + title.width), top, right, low);
    }
  }
  TakeCanvas();
  Canvas& c = canvas_;
  // The notices lie on black, which the ground now is: their painted copies are exact.
  for (const PaintedText& text : TitleTexts()) {
    if (!areas) CopyPicture(surface_.BackSurface(), text.picture, text.box.x, text.box.y);
    for (const PixelRect& a : areas.value_or(std::span<const PixelRect>{}))
      CopyPicture(surface_.BackSurface(), text.picture, text.box.x, text.box.y,
                  PictureArea{a.x - text.box.x, a.y - text.box.y, a.x + a.width - text.box.x,
                              a.y + a.height - text.box.y});
  }
  // The canvas is left as painting them would leave it.
  SetNoticeFont(c, PackRgb(255, 255, 255));
  if (areas) c.ClipTo(*areas);
  DrawWebLink(LinkX, LinkY);
  c.Unclip();
  if (areas && areas->empty()) return;
  if (!areas) {
    CopyPicture(surface_.BackSurface(), title, TitleLeft, TitleTop);
  } else {
    for (const PixelRect& a : *areas)
      CopyPicture(surface_.BackSurface(), title, TitleLeft, TitleTop,
                  PictureArea{a.x - TitleLeft, a.y - TitleTop, a.x + a.width - TitleLeft,
                              a.y + a.height - TitleTop});
  }
  const std::span<const PixelRect> clip = areas.value_or(std::span<const PixelRect>{});
  for (const TTitleSprite& sprite : screen_.TitleSprites)
    DrawPiecePicture(sprite.Picture % TitlePicture, sprite.X, sprite.Y, sprite.Size, sprite.Angle,
                     clip);
}

const std::array<Screens::PaintedText, 2>& Screens::TitleTexts() {
  if (titleTexts_) return *titleTexts_;
  Canvas c(fonts_);
  const auto paint = [&](Pixel colour, int x, int y, std::string_view text) {
    SetNoticeFont(c, colour);
    PaintedText painted;
    painted.box = c.TextBox(x, y, text);
    const PixelRect& box = painted.box;
    painted.picture = Picture{
        box.width, box.height,
        std::vector<std::uint32_t>(static_cast<std::size_t>(box.width) * std::max(box.height, 0))};
    c.Attach(PixelView{painted.picture.pixels.data(), box.width, box.height, box.width});
    c.TextOut(x - box.x, y - box.y, text);
    return painted;
  };
  SetNoticeFont(c, clYellow);
  const int rightsX = (SurfaceWidth - c.TextWidth(RightsNotice)) / 2;
  titleTexts_ = {paint(clYellow, rightsX, 550, RightsNotice),
                 paint(PackRgb(255, 255, 255), 10, 580, VersionText)};
  return *titleTexts_;
}

void Screens::DrawWebLink(std::int32_t X, std::int32_t Y) {
  TWebLink& link = screen_.WebLink;
  if (!link.Visible || !TakeCanvas()) return;
  link.Rect = PlaceWebLink(canvas_, link, X, Y);
  canvas_.TextOut(link.Rect.Left, link.Rect.Top, link.Text);
}

}  // namespace velmira
