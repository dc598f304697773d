#pragma once

// The toolbar strip above the surface: six flat buttons with glyphs and hints.

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "platform/pixels.h"

namespace velmira {

class AssetCatalogue;
class FontCache;

enum class ToolbarButton { Start, Pause, FullScreen, Sound, Help, Exit };
inline constexpr int ToolbarButtonCount = 6;

inline constexpr int HintDelayMs = 500;

class Toolbar {
 public:
  Toolbar();
  ~Toolbar();
  Toolbar(const Toolbar&) = delete;
  Toolbar& operator=(const Toolbar&) = delete;

  // Pause and sound buttons show a copy of a GlImageList picture.
  void SetListGlyph(ToolbarButton button, int glyphIndex);
  int ListGlyph(ToolbarButton button) const;
  void SetHint(ToolbarButton button, std::string hint);
  void SetExitSeparatorWidth(int width);

  // Left edge of a button in the strip, after the separators before it.
  int ButtonLeft(ToolbarButton button) const;
  std::optional<ToolbarButton> HitTest(int x, int y) const;

  // Pointer events in strip coordinates; each returns true when the picture changed.
  bool MouseMove(int x, int y);
  bool MouseLeave();
  bool MouseDown(int x, int y);
  // The button clicked: pressed and released over the same button.
  std::optional<ToolbarButton> MouseUp(int x, int y, bool* changed = nullptr);
  // Time passing with the pointer at rest; true when a hint appeared or went.
  bool Idle(int elapsedMs);

  // The 800 x 29 strip.
  void Paint(PixelView strip, const AssetCatalogue& assets) const;
  // The hint box, if one shows, onto the whole client area (strip above the surface).
  void PaintHint(PixelView client) const;
  bool HintShown() const { return hintShown_; }

 private:
  void HideHint();

  std::array<int, ToolbarButtonCount> listGlyph_{};
  std::array<std::string, ToolbarButtonCount> hints_{};
  int exitSeparatorWidth_ = 34;
  std::optional<ToolbarButton> hover_;
  std::optional<ToolbarButton> pressed_;
  int restMs_ = 0;
  bool hintShown_ = false;
  bool hintCancelled_ = false;  // a click ends the hint until the pointer moves to another button
  int pointerX_ = 0;
  int pointerY_ = 0;
  int hintX_ = 0;
  int hintY_ = 0;
  mutable std::unique_ptr<FontCache> fonts_;  // made by the first hint
};

}  // namespace velmira
