/*
 * Ties fixed indexes and names to the paths of embedded files, and hands out decoded pictures or
 * the files' raw bytes. The constructor decodes the small pictures in table order, so a picture's
 * index is its place in its table, while photographs wait in empty slots until Photo is asked for
 * them. The accessors for decoded pictures throw std::out_of_range on a bad index; the static
 * lookups return an empty view instead and need no catalogue object.
 */
#include "assets/catalogue.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

#include "assets/embedded_files.h"
#include "assets/picture_decoder.h"

namespace velmira {

namespace {

// Level n shows photo n - 1: from the meadow up to the stars.
constexpr std::array<std::string_view, PhotoCount> photoFiles{
    "photos/01-dandelions.jpg",        "photos/02-spaniels.jpg",
    "photos/03-forest-cascade.jpg",    "photos/04-cypress-farm.jpg",
    "photos/05-manhattan.jpg",         "photos/06-mountain-lake.jpg",
    "photos/07-peak-above-clouds.jpg", "photos/08-peak-at-sunset.jpg",
    "photos/09-helix-nebula.jpg",      "photos/10-whirlpool-galaxy.jpg",
};

struct NamedFile {
  std::string_view name;
  std::string_view path;
};

// The position is the index that Korvan, KorvanName and KorvanFile take, so Title must stay at 7
// to match TitlePicture.
constexpr std::array<NamedFile, KorvanCount> korvanFiles{{
    {"Fig1", "pictures/fig1.bmp"},
    {"Fig2", "pictures/fig2.bmp"},
    {"Fig3", "pictures/fig3.bmp"},
    {"Fig4", "pictures/fig4.bmp"},
    {"Fig5", "pictures/fig5.bmp"},
    {"Fig6", "pictures/fig6.bmp"},
    {"Fig7", "pictures/fig7.bmp"},
    {"Title", "pictures/title.jpg"},
}};

constexpr std::array<std::string_view, GlyphCount> glyphFiles{
    "glyphs/pause.png", "glyphs/play.png", "glyphs/sound-on.png", "glyphs/sound-off.png"};

// In the order of ButtonGlyph.
constexpr std::array<std::string_view, 4> buttonGlyphFiles{
    "glyphs/start.bmp", "glyphs/fullscreen.bmp", "glyphs/help.bmp", "glyphs/exit.bmp"};

constexpr std::array<NamedFile, 4> cueFiles{{
    {"row", "cues/row.wav"},
    {"Drop", "cues/Drop.wav"},
    {"rotate", "cues/rotate.wav"},
    {"move", "cues/move.wav"},
}};

constexpr std::uint32_t Black = 0x000000;

template <std::size_t N>
std::span<const std::uint8_t> FileAt(const std::array<std::string_view, N>& paths, int index) {
  if (index < 0 || static_cast<std::size_t>(index) >= N) return {};
  return EmbeddedFileBytes(paths[static_cast<std::size_t>(index)]);
}

// The path doubles as the name in error messages. A path that is not embedded gives no bytes,
// which DecodePicture reports by throwing.
Picture Decode(std::string_view path) {
  return DecodePicture(EmbeddedFileBytes(path), path);
}

// Both ends go to std::equal, so "row" and "rows" differ and the longer one is not read past the
// shorter. Taking characters as unsigned char keeps bytes above 127 in the range std::tolower
// accepts.
bool SameIgnoringCase(std::string_view a, std::string_view b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](unsigned char x, unsigned char y) {
    return std::tolower(x) == std::tolower(y);
  });
}

}  // namespace

AssetCatalogue::AssetCatalogue() {
  for (const NamedFile& entry : korvanFiles) {
    korvan_.push_back(Decode(entry.path));
    // Black is the colour key of the piece pictures; the title is opaque.
    if (entry.name != "Title") MakeColourTransparent(korvan_.back(), Black);
  }
  for (std::string_view path : glyphFiles) glyphs_.push_back(Decode(path));
  // Each glyph brings its own key colour. It is masked to 24 bits because MakeColourTransparent
  // compares without alpha: 0xFFC0C0C0 would match no pixel, 0xC0C0C0 does.
  for (std::string_view path : buttonGlyphFiles) {
    Picture glyph = Decode(path);
    // A speed button treats the colour of its glyph's bottom-left pixel as transparent.
    MakeColourTransparent(glyph, glyph.At(0, glyph.height - 1) & 0xFFFFFFu);
    buttonGlyphs_.push_back(std::move(glyph));
  }
}

// A slot is filled once and not emptied again, so the reference stays good as long as the
// catalogue does. If decoding throws, the slot stays empty and the next call tries again.
const Picture& AssetCatalogue::Photo(int index) const {
  std::optional<Picture>& photo = photos_.at(static_cast<std::size_t>(index));
  if (!photo) photo = Decode(photoFiles[static_cast<std::size_t>(index)]);
  return *photo;
}
const Picture& AssetCatalogue::Korvan(int index) const {
  return korvan_.at(index);
}
const Picture& AssetCatalogue::Glyph(int index) const {
  return glyphs_.at(index);
}
const Picture& AssetCatalogue::ButtonGlyphOf(ButtonGlyph button) const {
  return buttonGlyphs_.at(static_cast<std::size_t>(button));
}

std::string_view AssetCatalogue::KorvanName(int index) {
  if (index < 0 || index >= KorvanCount) return {};
  return korvanFiles[static_cast<std::size_t>(index)].name;
}

std::span<const std::uint8_t> AssetCatalogue::PhotoFile(int index) {
  return FileAt(photoFiles, index);
}

// The index is checked here because FileAt takes tables of plain paths, not NamedFile entries.
std::span<const std::uint8_t> AssetCatalogue::KorvanFile(int index) {
  if (index < 0 || index >= KorvanCount) return {};
  return EmbeddedFileBytes(korvanFiles[static_cast<std::size_t>(index)].path);
}

std::span<const std::uint8_t> AssetCatalogue::ButtonGlyphFile(ButtonGlyph button) {
  return FileAt(buttonGlyphFiles, static_cast<int>(button));
}

std::span<const std::uint8_t> AssetCatalogue::Cue(std::string_view name) {
  for (const NamedFile& cue : cueFiles) {
    if (SameIgnoringCase(cue.name, name)) return EmbeddedFileBytes(cue.path);
  }
  return {};
}

std::span<const std::uint8_t> AssetCatalogue::FontRegular() {
  return EmbeddedFileBytes("font/LiberationSans-Regular.ttf");
}

std::span<const std::uint8_t> AssetCatalogue::FontBold() {
  return EmbeddedFileBytes("font/LiberationSans-Bold.ttf");
}

}  // namespace velmira
