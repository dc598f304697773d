// The help screen: the description, the key table and the seven turning pictures.

#include <array>
#include <string_view>

#include "draw/screen_state.h"
#include "draw/screens.h"
#include "platform/surface.h"

namespace velmira {

namespace {

// Paints the whole help screen from two fixed tables: DrawHelp blacks the surface, then writes
// headings, text and keys, and last the turning pictures and the web link.
struct PlacedText {
  int y;
  std::string_view text;
};

// The gap between y 60 and 165 leaves room for the row of pictures at y 120.
constexpr std::array<PlacedText, 4> Description{{
    {60, "Die Bloecke, die verschiedene Formen haben, fallen willkuerlich vom Oberteil des Bilds"},
    {165,
     "Versuchen Sie sich die Blockreihen zu erganzen and die Bloecke am Bild auf Minimum halten"},
    {185, "Wenn Sie eine Blockreihe vollenden, sie is weg; das gibt Ihnen einen Punkt und"},
    {205, "laesst Ihnen noch einen Teil des eindrucksvollen Fotos geniessen."},
}};

struct KeyRow {
  int y;
  std::string_view key;
  std::string_view command;
};

constexpr std::array<KeyRow, 9> KeyTable{{
    {320, "Rechtspfeil, Linkspfeil", "- Block versetzen"},
    {340, "Abwaertspfeil, Aufwaertspfeil", "- Block drehen"},
    {360, "Enter, Leertaste", "- Block niedersetzen"},
    {380, "F1", "- Hilfe"},
    {400, "F2", "- Neu spielen"},
    {420, "Ctrl+P", "- Pausieren"},
    {440, "Alt+Enter", "- Vollbildmodus"},
    {460, "Ctrl+S", "- Ton ein/ausschalten"},
    {480, "Alt+F4", "- Beenden"},
}};

constexpr int HelpPictureCount = 7;
constexpr int HelpPictureSize = 60;

}  // namespace

void Screens::DrawHelp() {
  // Must come first: it paints any play steps still held back, which would otherwise land on top
  // of the help, and marks the whole surface for sending.
  PaintsOther();
  if (!TakeCanvas()) return;
  FillBlack();
  Canvas& c = canvas_;
  // The canvas keeps its attributes from the last routine, so all those the text needs are set
  // again.
  c.Brush.Style = TBrushStyle::bsClear;
  c.Font.Bold = true;
  c.Font.Underline = false;
  c.Font.Color = clYellow;
  c.Font.Size = 12;
  CentredText(0, SurfaceWidth, 20, "Beschreibung");
  CentredText(0, SurfaceWidth, 280, "Steuerung");
  c.Font.Bold = false;
  c.Font.Color = PackRgb(255, 255, 255);
  c.Font.Size = 10;
  for (const PlacedText& line : Description) CentredText(0, SurfaceWidth, line.y, line.text);
  for (const KeyRow& row : KeyTable) c.TextOut(180, row.y, row.key);
  for (const KeyRow& row : KeyTable) c.TextOut(400, row.y, row.command);

  // x runs 150, 230 and so on to 630, all sharing one angle.
  for (int i = 0; i < HelpPictureCount; ++i)
    DrawPiecePicture(i, 150 + 80 * i, 120, HelpPictureSize, screen_.HelpAngle);
  DrawWebLink(400, 580);
}

}  // namespace velmira
