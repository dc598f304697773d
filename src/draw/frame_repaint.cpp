// What a frame repaints and what it sends. The play routines record themselves; a frame that
// starts afresh over a held play frame is painted at Present, and only in the part (well or
// panel) whose record differs. Present then hands the surface the areas painted, or the whole
// surface.

#include <algorithm>

#include "draw/screens.h"
#include "platform/surface.h"

namespace velmira {

namespace {

constexpr PixelRect Whole{0, 0, SurfaceWidth, SurfaceHeight};

}  // namespace

void Screens::Begin(Frame::Kind kind) {
  if (frame_.kind == Frame::Kind::Empty)
    frame_.kind = kind;
  else if (frame_.kind != kind)
    frame_.kind = Frame::Kind::Other;
  if (!surface_.CanDraw()) frame_.drawable = false;
}

// Goal: processor in play at most 1.0 x the floor (3.8 x when every frame is painted whole).
bool Screens::PlayStepDeferred(PlayStep::Kind kind, std::string_view text, Pixel colour,
                               std::uint8_t size) {
  const bool first = frame_.kind == Frame::Kind::Empty;
  Begin(Frame::Kind::Play);
  // Only a frame that starts afresh can be compared part by part with the last one; one
  // cleared again is painted everywhere and remembered as nothing.
  if (first) frame_.deferring = heldPlay_ && frame_.drawable && kind == PlayStep::Kind::Clear;
  if (!first && kind == PlayStep::Kind::Clear) {
    if (frame_.deferring) PaintDeferred(frame_.play.steps.size());
    frame_.kind = Frame::Kind::Other;
    frame_.play.steps.clear();
  }
  if (frame_.kind != Frame::Kind::Play) {
    frame_.everywhere = true;
    return false;
  }
  frame_.play.steps.push_back(PlayStep{kind, std::string(text), colour, size});
  if (frame_.deferring && frame_.drawable) return true;
  if (frame_.deferring) PaintDeferred(frame_.play.steps.size() - 1);
  frame_.everywhere = true;
  return false;
}

void Screens::PaintDeferred(std::size_t count) {
  frame_.deferring = false;
  for (std::size_t i = 0; i < count; ++i) PaintStep(frame_.play.steps[i]);
}

// The parts of a deferred frame that differ from the last one, painted afresh.
void Screens::PaintChangedParts() {
  frame_.deferring = false;
  for (const bool well : {true, false}) {
    if (well ? frame_.play.SameWell(*heldPlay_) : frame_.play.SamePanel(*heldPlay_)) continue;
    const PixelRect part = well ? WellPart : PanelPart;
    const PixelView view = surface_.BackSurface();
    for (int y = part.y; y < part.y + part.height; ++y)
      std::fill_n(view.Row(y) + part.x, part.width, Pixel{0});
    for (const PlayStep& step : frame_.play.steps)
      if (step.kind != PlayStep::Kind::Clear && step.InWell() == well) PaintStep(step);
    frame_.areas.push_back(part);
  }
}

void Screens::PaintStep(const PlayStep& step) {
  switch (step.kind) {
    case PlayStep::Kind::Clear:
      return FillBlack();
    case PlayStep::Kind::Well:
      return PaintWellPixels();
    case PlayStep::Kind::Info:
      return PaintInfoPixels();
    case PlayStep::Kind::Piece:
      return PaintPiecePixels();
    case PlayStep::Kind::Message:
      return PaintMessagePixels(step.text, step.colour, step.size);
  }
}

void Screens::PaintsOther() {
  if (frame_.deferring) PaintDeferred(frame_.play.steps.size());
  Begin(Frame::Kind::Other);
  frame_.everywhere = true;
}

void Screens::Present() {
  if (frame_.kind == Frame::Kind::Play) {
    frame_.play.well = ReadWellInputs(game_);
    frame_.play.panel = ReadPanelInputs(game_);
  }
  if (frame_.deferring) {
    if (surface_.CanDraw())
      PaintChangedParts();
    else
      frame_.drawable = false;
  }
  nothingNew_ = frame_.kind != Frame::Kind::Empty && frame_.drawable && surface_.CanDraw() &&
                !frame_.everywhere && frame_.areas.empty();
  const std::span<const PixelRect> areas =
      frame_.everywhere ? std::span<const PixelRect>(&Whole, 1) : frame_.areas;
  surface_.PresentChanged(areas);

  // Only a frame presented whole on a drawable surface is known to be what it holds.
  if (frame_.kind != Frame::Kind::Empty) {
    const bool drawable = frame_.drawable && surface_.CanDraw();
    const bool play = drawable && frame_.kind == Frame::Kind::Play && frame_.play.StartsAfresh();
    const bool title = drawable && frame_.kind == Frame::Kind::Title && frame_.title;
    heldPlay_ = play ? std::optional(std::move(frame_.play)) : std::nullopt;
    heldTitle_ = title ? std::move(frame_.title) : std::nullopt;
  } else if (!surface_.CanDraw()) {
    heldPlay_.reset();
    heldTitle_.reset();
  }
  frame_ = Frame{};
}

}  // namespace velmira
