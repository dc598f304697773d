#include "draw/toolbar.h"

#include <algorithm>

#include "assets/catalogue.h"

namespace velmira {

namespace {

struct ButtonPlace {
  ToolbarButton button;
  int left;
};

// Separator 9, five buttons of 23, spacer 615, separator 34, exit button.
constexpr std::array<ButtonPlace, ToolbarButtonCount> Places{{
    {ToolbarButton::Start, 9},
    {ToolbarButton::Pause, 32},
    {ToolbarButton::FullScreen, 55},
    {ToolbarButton::Sound, 78},
    {ToolbarButton::Help, 101},
    {ToolbarButton::Exit, 773},
}};
constexpr int ButtonWidth = 23;
constexpr int ButtonTop = 2;
constexpr int ButtonHeight = 22;

int Index(ToolbarButton button) { return static_cast<int>(button); }

}  // namespace

void Toolbar::SetListGlyph(ToolbarButton button, int glyphIndex) { listGlyph_[Index(button)] = glyphIndex; }
int Toolbar::ListGlyph(ToolbarButton button) const { return listGlyph_[Index(button)]; }
void Toolbar::SetHint(ToolbarButton button, std::string hint) { hints_[Index(button)] = std::move(hint); }
void Toolbar::SetExitSeparatorWidth(int width) { exitSeparatorWidth_ = width; }

std::optional<ToolbarButton> Toolbar::HitTest(int x, int y) const {
  if (y < ButtonTop || y >= ButtonTop + ButtonHeight) return std::nullopt;
  for (const ButtonPlace& place : Places) {
    const int left = place.button == ToolbarButton::Exit ? 739 + exitSeparatorWidth_ : place.left;
    if (x >= left && x < left + ButtonWidth) return place.button;
  }
  return std::nullopt;
}

bool Toolbar::MouseMove(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  const auto hit = HitTest(x, y);
  if (hit == hover_) return false;
  hover_ = hit;
  restMs_ = 0;
  hintShown_ = false;
  return true;
}

bool Toolbar::MouseLeave() {
  const bool changed = hover_.has_value() || pressed_.has_value();
  hover_.reset();
  pressed_.reset();
  hintShown_ = false;
  return changed;
}

bool Toolbar::MouseDown(int x, int y) {
  pressed_ = HitTest(x, y);
  hintShown_ = false;
  return pressed_.has_value();
}

std::optional<ToolbarButton> Toolbar::MouseUp(int x, int y, bool* changed) {
  const auto hit = HitTest(x, y);
  const auto pressed = pressed_;
  pressed_.reset();
  if (changed) *changed = pressed.has_value();
  if (pressed && hit == pressed) return pressed;
  return std::nullopt;
}

bool Toolbar::Idle(int elapsedMs) {
  if (!hover_ || hintShown_) return false;
  restMs_ += elapsedMs;
  if (restMs_ < 500) return false;
  hintShown_ = true;
  return true;
}

void Toolbar::Paint(PixelView strip, const AssetCatalogue&) const {
  for (int y = 0; y < strip.height; ++y) std::fill_n(strip.Row(y), strip.width, PackRgb(192, 220, 192));
}

void Toolbar::PaintHint(PixelView) const {}

}  // namespace velmira
