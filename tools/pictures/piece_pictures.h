#pragma once

// The seven piece pictures Fig1 .. Fig7, drawn from the game's own shape and colour
// tables, so a change to either shows up in the pictures and in their test.

#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/falzora_engine.h"

namespace velmira {

inline constexpr int PiecePictureSize = 100;
inline constexpr int PiecePictureBlock = 25;

enum class PiecePose { Entering, StemRight };

struct PiecePictureEntry {
  std::string_view name;  // as stored with the picture list entry
  int kind;
  PiecePose pose;
};

// Fig1 .. Fig7 in list order; the numbering does not follow the kinds.
inline constexpr std::array<PiecePictureEntry, 7> PiecePictureEntries{{
    {"Fig1", 6, PiecePose::Entering},
    {"Fig2", 7, PiecePose::StemRight},
    {"Fig3", 2, PiecePose::Entering},
    {"Fig4", 4, PiecePose::Entering},
    {"Fig5", 1, PiecePose::Entering},
    {"Fig6", 5, PiecePose::Entering},
    {"Fig7", 3, PiecePose::Entering},
}};

// The piece's box in the pose its picture shows.
TPieceGrid PiecePictureGrid(const PiecePictureEntry& entry);

// 0x00RRGGBB pixels, rows top to bottom, black ground.
std::vector<std::uint32_t> PiecePicturePixels(const PiecePictureEntry& entry);

// A complete 24-bit BMP file (BITMAPINFOHEADER, rows bottom to top).
std::vector<std::uint8_t> Bmp24(const std::vector<std::uint32_t>& pixels, int width, int height);

}  // namespace velmira
