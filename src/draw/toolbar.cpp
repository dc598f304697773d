/*
 * Turns pointer events and passing time into the toolbar's hovered button, held button and hint,
 * the state that painting reads. Events go through HitTest, which takes button edges from
 * ButtonLeft. Idle then counts rest time until the hint shows, while entering another button,
 * pressing or leaving takes it down through HideHint.
 */
#include "draw/toolbar.h"

#include <algorithm>

#include "draw/font_cache.h"

namespace velmira {

namespace {

// Separator 9, five buttons of 23, spacer 615, then the exit button after its separator.
constexpr std::array<int, ToolbarButtonCount> FixedLefts{9, 32, 55, 78, 101, 0};
constexpr int ExitSeparatorLeft = 739;
constexpr int ButtonWidth = 23;
constexpr int ButtonTop = 2;
constexpr int ButtonHeight = 22;

int Index(ToolbarButton button) {
  return static_cast<int>(button);
}

}  // namespace

// Defined here, where FontCache is complete, because the header only declares it and destroying
// the unique_ptr needs the full type.
Toolbar::Toolbar() = default;
Toolbar::~Toolbar() = default;

void Toolbar::SetListGlyph(ToolbarButton button, int glyphIndex) {
  listGlyph_[Index(button)] = glyphIndex;
}
int Toolbar::ListGlyph(ToolbarButton button) const {
  return listGlyph_[Index(button)];
}
void Toolbar::SetHint(ToolbarButton button, std::string hint) {
  hints_[Index(button)] = std::move(hint);
}
void Toolbar::SetExitSeparatorWidth(int width) {
  exitSeparatorWidth_ = width;
}

// With the default separator of 34, Exit starts at 739 + 34 = 773; its zero in FixedLefts is never
// read.
int Toolbar::ButtonLeft(ToolbarButton button) const {
  if (button == ToolbarButton::Exit) return ExitSeparatorLeft + exitSeparatorWidth_;
  return FixedLefts[Index(button)];
}

// Right and bottom edges are exclusive, so x = 32 hits Pause, not Start.
std::optional<ToolbarButton> Toolbar::HitTest(int x, int y) const {
  if (y < ButtonTop || y >= ButtonTop + ButtonHeight) return std::nullopt;
  for (int i = 0; i < ToolbarButtonCount; ++i) {
    const auto button = static_cast<ToolbarButton>(i);
    const int left = ButtonLeft(button);
    if (x >= left && x < left + ButtonWidth) return button;
  }
  return std::nullopt;
}

void Toolbar::HideHint() {
  hintShown_ = false;
  restMs_ = 0;
}

bool Toolbar::MouseMove(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  const auto hit = HitTest(x, y);
  // Moving within one button keeps the rest time, but the stored position still follows the
  // pointer.
  if (hit == hover_) return false;
  hover_ = hit;
  hintCancelled_ = false;
  HideHint();
  return true;
}

bool Toolbar::MouseLeave() {
  const bool changed = hover_.has_value() || pressed_.has_value() || hintShown_;
  hover_.reset();
  pressed_.reset();
  hintCancelled_ = false;
  HideHint();
  return changed;
}

bool Toolbar::MouseDown(int x, int y) {
  pointerX_ = x;
  pointerY_ = y;
  pressed_ = HitTest(x, y);
  const bool changed = pressed_.has_value() || hintShown_;
  hintCancelled_ = true;
  HideHint();
  return changed;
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
  if (!hover_ || hintShown_ || hintCancelled_ || pressed_) return false;
  restMs_ += elapsedMs;
  if (restMs_ < HintDelayMs) return false;
  hintShown_ = true;
  // The position is frozen here, so later moves over the same button do not drag the hint along.
  hintX_ = pointerX_;
  hintY_ = pointerY_;
  return true;
}

}  // namespace velmira
