// The title screen with its sinking, spinning sprites, and the web link of both screens.

#include "assets/catalogue.h"
#include "draw/pictures.h"
#include "draw/screen_state.h"
#include "draw/screens.h"
#include "platform/surface.h"

namespace velmira {

namespace {

constexpr std::string_view RightsNotice = VELMIRA_RIGHTS_NOTICE;
constexpr std::string_view VersionText = "v 1.0";

}  // namespace

void Screens::DrawTitle() {
  const bool canDraw = surface_.CanDraw();
  if (canDraw) {
    FillBlack();
    TakeCanvas();
    Canvas& c = canvas_;
    c.Font.Bold = false;
    c.Font.Underline = false;
    c.Font.Color = clYellow;
    c.Font.Size = 8;
    c.Brush.Style = TBrushStyle::bsClear;
    CentredText(0, SurfaceWidth, 550, RightsNotice);
    c.Font.Color = PackRgb(255, 255, 255);
    c.TextOut(10, 580, VersionText);
    DrawWebLink(400, 580);
    CopyPicture(surface_.BackSurface(), assets_.Korvan(TitlePicture), 200, 150);
  }
  // The sprites move even on a frame that cannot be shown, keeping the draws in order.
  for (TTitleSprite& sprite : screen_.TitleSprites) {
    StepTitleSprite(sprite, random_);
    if (canDraw)
      DrawPiecePicture(sprite.Picture % TitlePicture, sprite.X, sprite.Y, sprite.Size,
                       sprite.Angle);
  }
}

void Screens::DrawWebLink(std::int32_t X, std::int32_t Y) {
  TWebLink& link = screen_.WebLink;
  if (!link.Visible || !TakeCanvas()) return;
  Canvas& c = canvas_;
  c.Font.Size = 10;
  c.Font.Bold = false;
  c.Font.Underline = link.Hover;
  c.Font.Color = PackRgb(0, link.Glow & 0xFF, 0);
  c.Brush.Style = TBrushStyle::bsClear;
  const int w = c.TextWidth(link.Text);
  const int h = c.TextHeight(link.Text);
  link.Rect = TRect{X - w / 2, Y - h / 2, X + w / 2, Y + h / 2};
  c.TextOut(link.Rect.Left, link.Rect.Top, link.Text);
}

}  // namespace velmira
