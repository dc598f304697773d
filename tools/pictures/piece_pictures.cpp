#include "piece_pictures.h"

#include <algorithm>

#include "draw/colours.h"
#include "engine/random.h"

namespace velmira {

namespace {

struct NoGameOver final : GameOverHandler {
  void GameOver() override {}
};

// The T's stem points down as it enters; one quarter turn of the game's own lays it on
// its side with the stem to the right. Which turn that is, the shape itself tells.
bool StemPointsRight(const TPieceGrid& grid) {
  int rightmost = 0;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      if (grid(i, j)) rightmost = std::max(rightmost, i);
  int inRightmostColumn = 0;
  for (int j = 1; j <= 5; ++j) inRightmostColumn += grid(rightmost, j) ? 1 : 0;
  return inRightmostColumn == 1;
}

TPieceGrid Turned(int kind, bool left) {
  Random random;
  NoGameOver form;
  FalzoraEngine engine(random, form);
  engine.CurKind = static_cast<std::uint8_t>(kind);
  engine.CurShape = Shapes[kind];
  left ? engine.RotateLeft() : engine.RotateRight();
  return engine.CurShape;
}

void PutBlock(std::vector<std::uint32_t>& pixels, int x1, int y1, TRGB colour) {
  // The game's bevelled block: the face, two light pixels along the top and left, two
  // dark along the bottom and right; the dark edge wins at the top-right corner and the
  // light edge at the bottom-left one.
  const int n = PiecePictureBlock - 1;
  const Pixel face = ToPixel(colour);
  const Pixel dark = ToPixel(DarkShade(colour));
  const Pixel light = ToPixel(LightShade(colour));
  const auto put = [&](int x, int y, Pixel p) {
    pixels[static_cast<std::size_t>(y1 + y) * PiecePictureSize + x1 + x] = p;
  };
  for (int y = 0; y <= n; ++y)
    for (int x = 0; x <= n; ++x) {
      const bool lightEdge = x < 2 || y < 2;
      const bool darkEdge = x > n - 2 || y > n - 2;
      Pixel p = face;
      if (lightEdge && darkEdge) {
        // Corners: above the anti-diagonal of the block is the top-right, below it the
        // bottom-left.
        p = (x + y < n) ? light : (x + y > n ? dark : (x > y ? dark : light));
      } else if (lightEdge) {
        p = light;
      } else if (darkEdge) {
        p = dark;
      }
      put(x, y, p);
    }
}

}  // namespace

TPieceGrid PiecePictureGrid(const PiecePictureEntry& entry) {
  if (entry.pose == PiecePose::Entering) return Shapes[entry.kind];
  const TPieceGrid left = Turned(entry.kind, true);
  return StemPointsRight(left) ? left : Turned(entry.kind, false);
}

std::vector<std::uint32_t> PiecePicturePixels(const PiecePictureEntry& entry) {
  const TPieceGrid grid = PiecePictureGrid(entry);
  int minI = 5, maxI = 1, minJ = 5, maxJ = 1;
  for (int i = 1; i <= 5; ++i)
    for (int j = 1; j <= 5; ++j)
      if (grid(i, j)) {
        minI = std::min(minI, i);
        maxI = std::max(maxI, i);
        minJ = std::min(minJ, j);
        maxJ = std::max(maxJ, j);
      }
  const int left = (PiecePictureSize - (maxI - minI + 1) * PiecePictureBlock) / 2;
  const int top = (PiecePictureSize - (maxJ - minJ + 1) * PiecePictureBlock) / 2;
  std::vector<std::uint32_t> pixels(PiecePictureSize * PiecePictureSize, 0);
  for (int i = minI; i <= maxI; ++i)
    for (int j = minJ; j <= maxJ; ++j)
      if (grid(i, j))
        PutBlock(pixels, left + (i - minI) * PiecePictureBlock,
                 top + (j - minJ) * PiecePictureBlock, PieceColors[entry.kind]);
  return pixels;
}

std::vector<std::uint8_t> Bmp24(const std::vector<std::uint32_t>& pixels, int width, int height) {
  const std::uint32_t rowBytes = (static_cast<std::uint32_t>(width) * 3 + 3) & ~3u;
  const std::uint32_t imageBytes = rowBytes * static_cast<std::uint32_t>(height);
  std::vector<std::uint8_t> file;
  const auto u16 = [&](std::uint32_t v) {
    file.push_back(v & 0xFF);
    file.push_back((v >> 8) & 0xFF);
  };
  const auto u32 = [&](std::uint32_t v) {
    u16(v & 0xFFFF);
    u16(v >> 16);
  };
  file.push_back('B');
  file.push_back('M');
  u32(14 + 40 + imageBytes);
  u32(0);
  u32(14 + 40);
  u32(40);  // BITMAPINFOHEADER
  u32(static_cast<std::uint32_t>(width));
  u32(static_cast<std::uint32_t>(height));  // positive: rows bottom to top
  u16(1);
  u16(24);
  u32(0);  // no compression
  u32(imageBytes);
  u32(3780);  // 96 dots per inch
  u32(3780);
  u32(0);
  u32(0);
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      const std::uint32_t p = pixels[static_cast<std::size_t>(y) * width + x];
      file.push_back(p & 0xFF);
      file.push_back((p >> 8) & 0xFF);
      file.push_back((p >> 16) & 0xFF);
    }
    for (std::uint32_t pad = static_cast<std::uint32_t>(width) * 3; pad < rowBytes; ++pad)
      file.push_back(0);
  }
  return file;
}

}  // namespace velmira
