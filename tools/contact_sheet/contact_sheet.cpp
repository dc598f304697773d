// velmira-contact-sheet: every embedded picture on one PNG, to look at them all at once.
//
// Usage: velmira-contact-sheet OUTPUT.png
// Photographs and title at full size; the piece pictures over a chequerboard, so their
// transparent ground shows; the glyphs four times enlarged on the toolbar grey.

#include <stb_image_write.h>

#include <cstdint>
#include <iostream>
#include <vector>

#include "assets/catalogue.h"

namespace {

using velmira::AssetCatalogue;
using velmira::Picture;

// Lays the catalogue's pictures out on one canvas in memory and writes it as a PNG. main works out
// the sheet's size from fixed cell sizes, then fills three bands from the top: photographs, title
// with pieces beside it, and glyphs. The sizes are repeated in the sums for height, lowerTop and
// glyphTop, so a change to one must be carried to the others. All drawing ends in Put, and later
// drawing covers earlier.
constexpr int Gap = 10;
constexpr std::uint32_t Ground = 0x303038;
constexpr std::uint32_t ToolbarGrey = 0xA0A0A4;

class Sheet {
 public:
  Sheet(int width, int height) : width_(width), height_(height), rgb_(width * height * 3) {
    Fill(0, 0, width, height, Ground);
  }

  void Fill(int x0, int y0, int w, int h, std::uint32_t rgb) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x) Put(x, y, rgb);
  }

  // Squares of 10 pixels counted from the area's own corner, which is white, so each piece gets
  // the same pattern wherever it stands.
  void Chequer(int x0, int y0, int w, int h) {
    for (int y = y0; y < y0 + h; ++y)
      for (int x = x0; x < x0 + w; ++x)
        Put(x, y, ((x - x0) / 10 + (y - y0) / 10) % 2 ? 0xC8C8C8 : 0xFFFFFF);
  }

  // Pixels with alpha 0 let the ground show through.
  void Draw(const Picture& picture, int x0, int y0, int scale = 1) {
    for (int y = 0; y < picture.height * scale; ++y)
      for (int x = 0; x < picture.width * scale; ++x) {
        // Each target pixel is divided back to its source: at scale 4, columns 0 to 3 read source
        // column 0, and 4 to 7 read column 1.
        const std::uint32_t p = picture.At(x / scale, y / scale);
        // Alpha is the top byte; anything above 0 is drawn solid, without blending.
        if (p >> 24) Put(x0 + x, y0 + y, p & 0xFFFFFF);
      }
  }

  bool Save(const char* path) const {
    return stbi_write_png(path, width_, height_, 3, rgb_.data(), width_ * 3) != 0;
  }

 private:
  void Put(int x, int y, std::uint32_t rgb) {
    // What falls outside the sheet is dropped, so a misplaced picture is cut off instead of
    // writing past the buffer.
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
    const std::size_t at = (static_cast<std::size_t>(y) * width_ + x) * 3;
    rgb_[at] = static_cast<std::uint8_t>(rgb >> 16);
    rgb_[at + 1] = static_cast<std::uint8_t>(rgb >> 8);
    rgb_[at + 2] = static_cast<std::uint8_t>(rgb);
  }

  int width_;
  int height_;
  std::vector<std::uint8_t> rgb_;
};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: velmira-contact-sheet OUTPUT.png\n";
    return 2;
  }
  const AssetCatalogue assets;
  constexpr int photoW = 300, photoH = 550;
  const int width = Gap + 5 * (photoW + Gap);
  // Room for two rows of photographs: 10 + 2 * 560 = 1130.
  const int lowerTop = Gap + 2 * (photoH + Gap);
  const int height = lowerTop + 254 + Gap + 64 + Gap;
  Sheet sheet(width, height);

  // Five to a row: photograph 7 goes to column 2 of row 1, at 630, 570.
  for (int i = 0; i < velmira::PhotoCount; ++i)
    sheet.Draw(assets.Photo(i), Gap + (i % 5) * (photoW + Gap), Gap + (i / 5) * (photoH + Gap));

  sheet.Draw(assets.Korvan(velmira::TitlePicture), Gap, lowerTop);
  const int piecesLeft = Gap + 403 + Gap;
  // The title's index also ends the pieces, which hold the indices below it.
  for (int i = 0; i < velmira::TitlePicture; ++i) {
    const int x = piecesLeft + (i % 4) * (100 + Gap);
    const int y = lowerTop + (i / 4) * (100 + Gap);
    // The chequerboard has to come first, as Draw leaves it showing wherever the piece is
    // transparent.
    sheet.Chequer(x, y, 100, 100);
    sheet.Draw(assets.Korvan(i), x, y);
  }

  const int glyphTop = lowerTop + 254 + Gap;
  sheet.Fill(Gap, glyphTop, 8 * (64 + Gap) + Gap, 64, ToolbarGrey);
  for (int i = 0; i < velmira::GlyphCount; ++i)
    sheet.Draw(assets.Glyph(i), Gap + i * (64 + Gap), glyphTop, 4);
  using velmira::ButtonGlyph;
  // The button glyphs carry on in the same row, in the slots after the last glyph.
  int slot = velmira::GlyphCount;
  for (ButtonGlyph b :
       {ButtonGlyph::Start, ButtonGlyph::FullScreen, ButtonGlyph::Help, ButtonGlyph::Exit})
    sheet.Draw(assets.ButtonGlyphOf(b), Gap + slot++ * (64 + Gap), glyphTop, 4);

  if (!sheet.Save(argv[1])) {
    std::cerr << "velmira-contact-sheet: cannot write " << argv[1] << "\n";
    return 1;
  }
  std::cout << argv[1] << "\n";
  return 0;
}
