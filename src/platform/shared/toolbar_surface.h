#pragma once

// A drawing surface with the toolbar strip above it, as every platform shows one: the toolbar
// and its hint are painted by the game's form, through painters.

#include <functional>
#include <utility>

#include "platform/pixels.h"
#include "platform/surface.h"

namespace velmira {

class ToolbarSurface : public DrawSurface {
 public:
  using Painter = std::function<void(PixelView)>;

  ToolbarSurface() = default;
  // A surface is tied to its window's pixels and to the listeners it gave the window.
  ToolbarSurface(const ToolbarSurface&) = delete;
  ToolbarSurface& operator=(const ToolbarSurface&) = delete;

  // The toolbar paints the 800 x 29 strip; the hint paints over the whole client picture.
  void SetPainters(Painter toolbar, Painter hint) {
    paintToolbar_ = std::move(toolbar);
    paintHint_ = std::move(hint);
  }
  void Present() override {
    const PixelRect whole{0, 0, SurfaceWidth, SurfaceHeight};
    PresentChanged({&whole, 1});
  }

 protected:
  Painter paintToolbar_;
  Painter paintHint_;
};

}  // namespace velmira
