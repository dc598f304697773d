#include "draw/screens.h"

#include <algorithm>

#include "assets/catalogue.h"
#include "platform/surface.h"

namespace velmira {

namespace {

constexpr PixelRect Whole{0, 0, SurfaceWidth, SurfaceHeight};

}  // namespace

Screens::Screens(DrawSurface& surface, const AssetCatalogue& assets, const FalzoraEngine& game,
                 ScreenState& screen, Random& random)
    : surface_(surface),
      assets_(assets),
      game_(game),
      screen_(screen),
      random_(random),
      canvas_(fonts_) {
  for (int i = 0; i < static_cast<int>(pieceAreas_.size()); ++i) {
    pieceAreas_[i] = OpaqueArea(assets.Korvan(i));
    indexedPieces_[i] = Indexed(assets.Korvan(i));
  }
  wallRow_ = MakeWallRow();
}

Screens::~Screens() = default;

bool Screens::TakeCanvas() {
  if (!surface_.CanDraw()) return false;
  canvas_.Attach(surface_.BackSurface());
  return true;
}

void Screens::FillBlack() {
  if (!surface_.CanDraw()) return;
  const PixelView view = surface_.BackSurface();
  for (int y = 0; y < view.height; ++y) std::fill_n(view.Row(y), view.width, Pixel{0});
}

void Screens::ClearScreen() {
  if (PlayStepDeferred(PlayStep::Kind::Clear)) return;
  FillBlack();
}

void Screens::CentredText(int left, int width, int y, std::string_view text) {
  canvas_.TextOut(left + (width - canvas_.TextWidth(text)) / 2, y, text);
}

void Screens::DrawPiecePicture(int picture, int cx, int cy, int size, std::uint8_t angle,
                               std::span<const PixelRect> clip) {
  if (const auto& indexed = indexedPieces_[picture])
    DrawRotatedPicture(surface_.BackSurface(), *indexed, pieceAreas_[picture], cx, cy, size, angle,
                       clip);
  else
    DrawRotatedPicture(surface_.BackSurface(), assets_.Korvan(picture), pieceAreas_[picture], cx,
                       cy, size, angle, clip);
}

void Screens::Begin(Frame::Kind kind) {
  if (frame_.kind == Frame::Kind::Empty)
    frame_.kind = kind;
  else if (frame_.kind != kind)
    frame_.kind = Frame::Kind::Other;
  if (!surface_.CanDraw()) frame_.drawable = false;
}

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
    if (well && RepaintMovedPiece()) continue;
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
      return PaintWell();
    case PlayStep::Kind::Info:
      return PaintInfo();
    case PlayStep::Kind::Piece:
      return PaintPiece();
    case PlayStep::Kind::Message:
      return PaintMessage(step.text, step.colour, step.size);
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
