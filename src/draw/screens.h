#pragma once

// The screens: the routines the game calls to paint a frame, and the painters they use.
//
// A routine (ClearScreen, the Draw* routines, Present) is what the tick calls; a painter
// (Paint*Pixels) writes pixels to the back surface at once and knows nothing of frames.
// The play routines record themselves in the frame (frame_record.h); when the back surface
// still holds the last presented play frame, their painting waits for Present, which paints
// only the part that differs (frame_repaint.cpp). The title paints only where sprites or the
// link moved. Every routine of a play frame reads the game as it stands at the frame's first
// one, and every painter sets the canvas attributes it uses. ARCHITECTURE.md follows a tick
// from the timer to the screen.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "draw/canvas.h"
#include "draw/colours.h"
#include "draw/font_cache.h"
#include "draw/frame_record.h"
#include "draw/pictures.h"
#include "platform/pixels.h"

namespace velmira {

class AssetCatalogue;
class DrawSurface;
class FalzoraEngine;
class Random;
struct ScreenState;

inline constexpr Pixel clYellow = PackRgb(255, 255, 0);
// A well cell is a square of this many pixels a side.
inline constexpr int WellCellSize = 25;
// The message box shows the game-over text alone and centred, any other text with the line
// asking for a key below it.
inline constexpr std::string_view GameOverText = "Das Spiel is zu Ede";
inline constexpr std::string_view LevelDoneText = "Das Level ist vollendet";
inline constexpr std::string_view AnyKeyText = "Tasten Sie beliebige Taste";

class Screens {
 public:
  Screens(DrawSurface& surface, const AssetCatalogue& assets, const FalzoraEngine& game,
          ScreenState& screen, Random& random);
  ~Screens();
  Screens(const Screens&) = delete;
  Screens& operator=(const Screens&) = delete;

  // The play screen's routines. The tick calls ClearScreen, DrawWell, DrawInfo, DrawPiece and
  // DrawMessage; DrawBlock, DrawCell, DrawPreview and DrawPhotoPanel paint at once and make
  // the frame one that is painted and sent whole.
  void ClearScreen();
  void DrawWell();
  void DrawBlock(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, TRGB Color);
  void DrawCell(std::int32_t Column, std::int32_t Row, TRGB Color);
  void DrawPiece();
  void DrawPreview(std::int32_t X, std::int32_t Y, std::int32_t CellSize);
  void DrawInfo();
  void DrawMessage(std::string_view text, Pixel fontColor, std::uint8_t fontSize);
  void DrawPhotoPanel();

  // The title and help screens; both paint the web link.
  void DrawTitle();
  void DrawHelp();

  // Shows the frame painted since the last present.
  void Present();
  // Whether the last frame presented was known to repeat the one before it pixel for pixel.
  bool LastShowedNothingNew() const { return nothingNew_; }

  // Glyph images made so far; a repeated frame adds none.
  int GlyphsRasterised() const { return fonts_.Rasterised(); }

 private:
  // The frame being painted.
  struct Frame {
    enum class Kind { Empty, Play, Title, Other };
    Kind kind = Kind::Empty;
    PlayFrame play;
    bool deferring = false;  // play routines recorded, not painted: the back surface still
                             // holds heldPlay_, to be repainted where this frame differs
    bool drawable = true;    // the surface could be drawn on throughout
    bool everywhere = false;
    std::vector<PixelRect> areas;  // painted here (when not everywhere)
    std::optional<TitleLook> title;
  };

  // Points the canvas at the back surface; false when the surface cannot be drawn on. The
  // view is fetched anew by every routine, as the surface may have been made again.
  bool TakeCanvas();
  void FillBlack();
  void CentredText(int left, int width, int y, std::string_view text);
  void DrawPiecePicture(int picture, int cx, int cy, int size, std::uint8_t angle,
                        std::span<const PixelRect> clip = {});
  Picture MakeWallRow();

  // Records a play routine; true when it is not to be painted now.
  bool PlayStepDeferred(PlayStep::Kind kind, std::string_view text = {}, Pixel colour = 0,
                        std::uint8_t size = 0);
  // Paints the first count play routines of this frame, deferred so far.
  void PaintDeferred(std::size_t count);
  void PaintChangedParts();
  void PaintStep(const PlayStep& step);
  // A routine outside the play frames paints: the frame is painted everywhere.
  void PaintsOther();
  void Begin(Frame::Kind kind);

  // The painters.
  void PaintWellPixels();
  // One cell as the board shows it, a block or the dot of an empty cell.
  void PaintBoardCellPixels(int column, int row);
  void PaintInfoPixels();
  void PaintPiecePixels();
  void PaintMessagePixels(std::string_view text, Pixel fontColor, std::uint8_t fontSize);
  void PaintBlockPixels(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                        TRGB Color);
  void PaintCellPixels(std::int32_t Column, std::int32_t Row, TRGB Color);
  void PaintPreviewPixels(std::int32_t X, std::int32_t Y, std::int32_t CellSize);
  void PaintPhotoPanelPixels();
  void DrawWebLink(std::int32_t X, std::int32_t Y);

  TitleLook LookOfTitle();
  // The title painted only inside these areas, or everywhere.
  void PaintTitle(std::optional<std::span<const PixelRect>> areas);

  DrawSurface& surface_;
  const AssetCatalogue& assets_;
  const FalzoraEngine& game_;
  ScreenState& screen_;
  Random& random_;
  FontCache fonts_;
  Canvas canvas_;
  std::array<PictureArea, 7> pieceAreas_;  // where each piece picture is not transparent
  std::array<std::optional<IndexedPicture>, 7> indexedPieces_;
  Picture wallRow_;  // one row of the photo panel's covering wall

  struct LinkReach {
    std::string text;
    bool hover = false;
    PixelRect box;
  };
  std::optional<LinkReach> linkReach_;  // the web link as last measured
  // The title's notices as painted on black, where they stand: they never change, and
  // sprites cross them on most ticks.
  struct PaintedText {
    PixelRect box;
    Picture picture;
  };
  std::optional<std::array<PaintedText, 2>> titleTexts_;
  const std::array<PaintedText, 2>& TitleTexts();

  Frame frame_;
  // What the back surface holds, when the screens know: the last presented frame.
  std::optional<PlayFrame> heldPlay_;
  std::optional<TitleLook> heldTitle_;
  bool nothingNew_ = false;
};

}  // namespace velmira
